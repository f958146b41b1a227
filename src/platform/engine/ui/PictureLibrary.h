#pragma once
// Pictures packed with the game's assets (PNG files, e.g. the leaderboard flags), decoded on
// first use and kept for the renderer to upload. A picture is named by its path under the
// assets folder without ".png": "flags/fr". Pictures are small pixel art; the renderer
// draws them with a filter that keeps their pixels sharp at any size.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace q3d {

struct Picture {
    int id = 0;  // index in the library, stable until clear()
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, straight alpha
};

class PictureLibrary {
  public:
    // The largest side accepted; a packed picture is never near it.
    static constexpr int kMaxSide = 1024;

    // The picture of that name, or nullptr when there is none or it cannot be read (logged
    // once per name; later asks answer nullptr at once).
    const Picture* find(const std::string& name);
    // Whether the picture's file exists (nothing is decoded).
    bool exists(const std::string& name) const;
    const Picture* byId(int id) const;
    void clear();
    // Raised on every clear so back-ends can drop their textures.
    std::uint64_t generation() const { return generation_; }

  private:
    std::filesystem::path fileOf(const std::string& name) const;
    std::deque<Picture> pictures_;       // stable addresses as pictures are added
    std::map<std::string, int> byName_;  // -1: known to be missing or unreadable
    std::uint64_t generation_ = 1;
};

}  // namespace q3d

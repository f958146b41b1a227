#pragma once
// Daily housekeeping of the downloaded-image folder "Images" in the data folder, where the
// leaderboard rows keep their pictures. It keeps no state: everything is on disk.
#include <cstddef>
#include <filesystem>

namespace q3d {

class ImageCacheManager {
  public:
    static constexpr std::size_t maxFiles = 500;   // more than this triggers the trim
    static constexpr std::size_t keptFiles = 401;  // what the trim keeps

    // Once a day: drop pictures older than 24 h; once a day: keep the folder at most
    // maxFiles, evicting the least recently used first. Called once at start-up.
    static void checkAndUpdateImagesStorage();

    static std::filesystem::path folder();

  private:
    static void deleteExpired();
    static void enforceLimit();
};

}  // namespace q3d

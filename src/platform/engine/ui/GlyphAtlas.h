#pragma once
// Rendered glyphs packed into square coverage pages (one byte per pixel) on demand, for the
// UI renderer to upload. Each page carries a version that changes when pixels are added.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

namespace q3d {

struct AtlasGlyph {
    int page = 0;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // uv y grows downwards (rows from the top)
    int width = 0, height = 0, left = 0, top = 0;
    bool drawable = false;  // false for blanks and missing glyphs
};

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;

    struct Page {
        std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t{kPageSize} * kPageSize, 0);
        std::uint64_t version = 1;
        int shelfX = 1, shelfY = 1, shelfHeight = 0;
    };

    const AtlasGlyph& glyph(char32_t c, int pixelSize, bool bold);
    const std::vector<Page>& pages() const { return pages_; }
    void clear();
    // Raised on every clear so back-ends can drop their textures.
    std::uint64_t generation() const { return generation_; }

  private:
    bool pack(int w, int h, int& page, int& x, int& y);
    std::map<std::tuple<char32_t, int, bool>, AtlasGlyph> glyphs_;
    std::vector<Page> pages_;
    std::uint64_t generation_ = 1;
};

}  // namespace q3d

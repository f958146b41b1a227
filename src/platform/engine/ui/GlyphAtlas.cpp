/*
 * Renders each glyph once per character, size and weight, then serves it from a map. glyph() asks
 * the font source for coverage, pack() finds room on a page, and the pixels are copied there.
 * Pages fill in horizontal shelves, left to right and then downwards, up to a fixed page count;
 * when none has room, everything is cleared and packing starts again.
 */
#include "platform/engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/engine/ui/FontSource.h"
#include "platform/log.h"

namespace q3d {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph so neighbours never bleed in
constexpr std::size_t kMaxPages = 6;
}  // namespace

// The reference stays valid as glyphs are added, since map entries do not move, but clear() ends
// it.
const AtlasGlyph& GlyphAtlas::glyph(char32_t c, int pixelSize, bool bold) {
    const auto key = std::make_tuple(c, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph g;
    GlyphBitmap bm;
    if (fontSource().render(c, pixelSize, bold, bm) && bm.width > 0 && bm.height > 0 &&
        bm.coverage.size() >= static_cast<std::size_t>(bm.width) * bm.height) {
        int page = 0, x = 0, y = 0;
        if (!pack(bm.width, bm.height, page, x, y)) {
            // Every page is full (many sizes in use): start over; the glyphs come back as drawn.
            log::system("UI glyph atlas full: cleared");
            clear();
            // No room even on empty pages: stored as not drawable, so later lookups do not render
            // it again.
            if (!pack(bm.width, bm.height, page, x, y)) return glyphs_.emplace(key, g).first->second;
        }
        Page& p = pages_[page];
        for (int row = 0; row < bm.height && y + row < kPageSize; ++row) {
            const int w = std::min(bm.width, kPageSize - x);
            std::copy_n(&bm.coverage[static_cast<std::size_t>(row) * bm.width], w,
                        &p.pixels[static_cast<std::size_t>(y + row) * kPageSize + x]);
        }
        ++p.version;
        g.page = page;
        g.width = bm.width;
        g.height = bm.height;
        g.left = bm.left;
        g.top = bm.top;
        g.uvMin = glm::vec2(x, y) / static_cast<float>(kPageSize);
        g.uvMax = glm::vec2(x + bm.width, y + bm.height) / static_cast<float>(kPageSize);
        g.drawable = true;
    }
    return glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::pack(int w, int h, int& page, int& x, int& y) {
    w += kPadding;
    h += kPadding;
    if (w >= kPageSize || h >= kPageSize) return false;
    for (std::size_t i = 0; i <= pages_.size(); ++i) {
        if (i == pages_.size()) {
            if (pages_.size() >= kMaxPages) return false;
            pages_.emplace_back();
        }
        Page& p = pages_[i];
        // A 20 by 30 glyph at (1, 1) moves shelfX to 22 and shelfHeight to 31, so the next shelf
        // starts at y = 32.
        if (p.shelfX + w >= kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = kPadding;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h >= kPageSize) continue;
        page = static_cast<int>(i);
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += w;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    }
    return false;
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    pages_.clear();
    // New pages restart at version 1, so page versions alone would not show the change.
    ++generation_;
}

}  // namespace q3d

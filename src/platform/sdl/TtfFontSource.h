#pragma once
// Glyphs from TrueType files through SDL2_ttf (DejaVu Sans regular and bold). One face per
// weight is opened and set to each pixel size as it is asked for: a face per size held its
// own FreeType, shaping and glyph caches, megabytes for a screen's worth of sizes, while the
// glyph atlas keeps every glyph drawn anyway. The metrics and advances read at each size are
// kept, so laying out a frame's text does not set the face's size back and forth. open()
// fails (logged) when SDL2_ttf or the files are not there.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <SDL_ttf.h>

#include "platform/engine/ui/FontSource.h"

namespace q3d {

class TtfFontSource : public FontSource {
  public:
    static std::unique_ptr<TtfFontSource> open(const std::string& regularPath, const std::string& boldPath);
    ~TtfFontSource() override;

    FaceMetrics face(int pixelSize, bool bold) override;
    float advance(char32_t c, int pixelSize, bool bold) override;
    bool render(char32_t c, int pixelSize, bool bold, GlyphBitmap& out) override;

  private:
    TtfFontSource(std::string regular, std::string bold)
        : regular_(std::move(regular)), bold_(std::move(bold)) {}
    // The weight's face at pixelSize; null when it does not open (logged once).
    TTF_Font* font(int pixelSize, bool bold);

    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    std::string regular_, bold_;
    Face faces_[2];  // regular, bold
    std::map<std::pair<int, bool>, FaceMetrics> metrics_;
    std::unordered_map<std::uint64_t, float> advances_;  // by character, pixel size and weight
};

}  // namespace q3d

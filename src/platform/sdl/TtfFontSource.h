#pragma once
// Glyphs from TrueType files through SDL2_ttf (DejaVu Sans regular and bold), one opened
// face per pixel size. open() fails (logged) when SDL2_ttf or the files are not there.
#include <map>
#include <memory>
#include <string>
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
    TTF_Font* font(int pixelSize, bool bold);

    std::string regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace q3d

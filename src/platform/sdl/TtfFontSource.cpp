/*
 * Measures and draws single glyphs through SDL_ttf. Every use of a face passes through font(),
 * which opens it on first need and resizes it, so the pointer it returns fits only until the next
 * call for that weight at another size. face() and advance() look in their caches first and fall
 * back on ApproxFontSource when there is no face, where render() returns false.
 */
#include "platform/sdl/TtfFontSource.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace q3d {

std::unique_ptr<TtfFontSource> TtfFontSource::open(const std::string& regularPath,
                                                   const std::string& boldPath) {
    // SDL_ttf counts its starts: each source starts it once and quits it once.
    if (TTF_Init() != 0) {
        log::system(std::string("UI fonts: SDL_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    // From here on the destructor balances TTF_Init, also when the next line returns null.
    std::unique_ptr<TtfFontSource> source(new TtfFontSource(regularPath, boldPath));
    if (!source->font(32, false)) return nullptr;  // logged
    if (!source->font(32, true)) {                 // bold falls back to regular
        // Clearing the slot also clears its failed flag, so the next bold request opens the
        // regular file.
        source->bold_ = regularPath;
        source->faces_[1] = {};
    }
    return source;
}

TtfFontSource::~TtfFontSource() {
    // Faces have to be closed before TTF_Quit shuts the library down.
    for (const Face& f : faces_) {
        if (f.font) TTF_CloseFont(f.font);
    }
    TTF_Quit();
}

TTF_Font* TtfFontSource::font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    Face& f = faces_[bold ? 1 : 0];
    if (f.failed) return nullptr;
    if (!f.font) {
        const std::string& path = bold ? bold_ : regular_;
        f.font = TTF_OpenFont(path.c_str(), pixelSize);  // 72 dpi: points are pixels
        if (!f.font) {
            log::system("UI fonts: cannot open " + path + ": " + TTF_GetError());
            f.failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
        f.size = pixelSize;
    }
    if (f.size != pixelSize) {
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            log::system("UI fonts: cannot set the size " + std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        f.size = pixelSize;
    }
    return f.font;
}

FaceMetrics TtfFontSource::face(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return ApproxFontSource().face(pixelSize, bold);
    // SDL_ttf gives the descent as a negative number; the sign is turned to store a positive
    // distance.
    const FaceMetrics m{static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
                        static_cast<float>(TTF_FontLineSkip(f))};
    metrics_.emplace(key, m);
    return m;
}

float TtfFontSource::advance(char32_t c, int pixelSize, bool bold) {
    const auto size = static_cast<std::uint64_t>(std::clamp(pixelSize, 1, 512));
    // Bit 0 holds the weight, bits 1 to 10 the size (512 just fits), the character starts at bit
    // 11: 'A' (65) at 32 bold gives 133120 + 64 + 1 = 133185.
    const std::uint64_t key = static_cast<std::uint64_t>(c) << 11 | size << 1 | (bold ? 1u : 0u);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv) != 0) {
        return ApproxFontSource().advance(c, pixelSize, bold);
    }
    advances_.emplace(key, static_cast<float>(adv));
    return static_cast<float>(adv);
}

bool TtfFontSource::render(char32_t c, int pixelSize, bool bold, GlyphBitmap& out) {
    out = {};
    // Set before the early exits, so a space returns false but still carries its advance.
    out.advance = advance(c, pixelSize, bold);
    // A cached advance leaves the face at whatever size it had, so the size is set here.
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return false;
    if (c == U' ' || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return false;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!raw) return false;
    // RGBA32 means bytes in the order R, G, B, A on either endianness, which puts alpha at offset
    // 3.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    // Crop to the inked pixels; the surface's top row is the line's ascent above the baseline.
    const auto* px = static_cast<const Uint8*>(s->pixels);
    // The box starts inside out, so a glyph without ink fails the test after the loops.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (px[y * s->pitch + x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0 && y1 >= y0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.left = x0;
        // With an ascent of 30 and the first inked row at 8, the glyph's top is 22 above the
        // baseline.
        out.top = TTF_FontAscent(f) - y0;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                    px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
            }
        }
    }
    SDL_FreeSurface(s);
    return out.width > 0;
}

}  // namespace q3d

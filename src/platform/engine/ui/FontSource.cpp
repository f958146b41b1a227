/*
 * Holds the process-wide glyph source and the built-in fallback, which derives its metrics from
 * the pixel size alone.
 */
#include "platform/engine/ui/FontSource.h"

#include "platform/engine/ui/UiSystem.h"

namespace q3d {

FaceMetrics ApproxFontSource::face(int pixelSize, bool /*bold*/) {
    const auto s = static_cast<float>(pixelSize);
    // At 20 pixels this gives ascent 16, descent 4 and a line height of 23.
    return {s * 0.8f, s * 0.2f, s * 1.15f};
}

float ApproxFontSource::advance(char32_t c, int pixelSize, bool bold) {
    const auto s = static_cast<float>(pixelSize);
    if (c == U' ') return s * 0.3f;
    return s * (bold ? 0.6f : 0.55f);
}

bool ApproxFontSource::render(char32_t c, int pixelSize, bool bold, GlyphBitmap& out) {
    out = {};
    out.advance = advance(c, pixelSize, bold);
    return false;
}

namespace {
std::unique_ptr<FontSource>& currentFontSource() {
    // The installed glyph source stays as the program installed it.
    static std::unique_ptr<FontSource> s = std::make_unique<ApproxFontSource>();  // kept by a process reset
    return s;
}
}  // namespace

FontSource& fontSource() { return *currentFontSource(); }

void setFontSource(std::unique_ptr<FontSource> source) {
    currentFontSource() = source ? std::move(source) : std::make_unique<ApproxFontSource>();
    // The atlas keys glyphs by character, size and weight but not by source, so entries from the
    // old source would otherwise still be found.
    UiSystem::instance().atlas().clear();
}

}  // namespace q3d

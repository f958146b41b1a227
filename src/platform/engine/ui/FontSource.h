#pragma once
// Where glyph shapes come from. The window installs the TrueType source (DejaVu through
// SDL2_ttf); without it (headless runs, a missing font file) a built-in source with fixed
// proportions and no pixels keeps layout and hit tests working.
#include <cstdint>
#include <memory>
#include <vector>

namespace q3d {

struct FaceMetrics {
    float ascent = 0.0f;      // pixels above the baseline
    float descent = 0.0f;     // pixels below it (positive)
    float lineHeight = 0.0f;  // baseline to baseline
};

struct GlyphBitmap {
    float advance = 0.0f;  // pixels to the next glyph
    int width = 0;         // coverage bitmap size
    int height = 0;
    int left = 0;                        // bitmap's left edge from the pen
    int top = 0;                         // bitmap's top edge above the baseline
    std::vector<std::uint8_t> coverage;  // width * height, rows from the top
};

class FontSource {
  public:
    virtual ~FontSource() = default;
    virtual FaceMetrics face(int pixelSize, bool bold) = 0;
    virtual float advance(char32_t c, int pixelSize, bool bold) = 0;
    // False when the font has no such glyph (the caller draws nothing for it).
    virtual bool render(char32_t c, int pixelSize, bool bold, GlyphBitmap& out) = 0;
};

// Fixed proportions (advance 0.55 em, space 0.3 em), no pixels.
class ApproxFontSource : public FontSource {
  public:
    FaceMetrics face(int pixelSize, bool bold) override;
    float advance(char32_t c, int pixelSize, bool bold) override;
    bool render(char32_t c, int pixelSize, bool bold, GlyphBitmap& out) override;
};

FontSource& fontSource();
// Replaces the glyph source (null: back to the built-in one) and empties the glyph atlas.
void setFontSource(std::unique_ptr<FontSource> source);

}  // namespace q3d

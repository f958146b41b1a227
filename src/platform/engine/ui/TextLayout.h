#pragma once
// Line breaking and placement of a Text in its rectangle, in the element's own units.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ui/UiRect.h"

namespace q3d {

class Text;

struct PlacedGlyph {
    char32_t character = 0;
    glm::vec2 pen{0.0f};  // baseline start of the glyph, own units
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float fontSize = 0.0f;  // canvas units
    int pixelSize = 0;      // the glyph size in the atlas
    float unitsPerPixel = 1.0f;
    int lineCount = 0;
    glm::vec2 size{0.0f};    // of the laid-out block
    glm::vec2 endPen{0.0f};  // pen after the last glyph
    float lineHeight = 0.0f;
    bool fits = true;
};

std::u32string decodeUtf8(const std::string& s);
// UTF-8 bytes of a code point sequence (invalid input was replaced while decoding).
std::string encodeUtf8(const std::u32string& s);

// Lays out `text` in `box`. canvasScale: pixels per canvas unit (selects the glyph size).
// measuring: at fontSize, nothing clipped (preferred sizes).
TextLayout layoutText(const Text& text, const UiRect& box, float canvasScale, bool measuring = false);

}  // namespace q3d

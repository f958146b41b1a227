#pragma once
// A text label: UTF-8 text at a font size in canvas units, one of the nine alignments,
// line spacing, word wrap, and optional best fit (the largest size from maxSize down to
// minSize at which the text fits the rectangle). Text catches no touches by default.
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace q3d {

// Reading order: 0 upper left ... 8 lower right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class FontStyle { Normal, Bold };

struct TextLayout;

class Text : public Graphic {
  public:
    Text();

    std::string text;
    float fontSize = 48.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;           // break lines at the rectangle's width (else lines run over)
    bool clipOverflow = false;  // drop lines that fall below the rectangle
    bool bestFit = false;
    float minSize = 16.0f;
    float maxSize = 96.0f;
    glm::vec4 shadowColor{0.0f};  // alpha 0: no shadow
    glm::vec2 shadowOffset{0.0f, -4.0f};

    // The text laid out in the current rectangle (own units).
    TextLayout layout() const;
    // Size the text would take unwrapped / wrapped at the current width, at fontSize.
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size shown (fontSize, or the best-fit result).
    float shownFontSize() const;
    // Where a caret after the last character goes (own units, the baseline's left end and the line height).
    glm::vec3 endCaret() const;

    void populate(UiDrawList& out, const GraphicContext& ctx) override;
};

}  // namespace q3d

/*
 * Measures a label and turns it into glyph quads. Both paths go through layoutText, so measured
 * and drawn text follow the same line breaking. No layout is stored here: each query computes it
 * again from the current fields and rectangle.
 */
#include "platform/engine/ui/Text.h"

#include <cmath>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GlyphAtlas.h"
#include "platform/engine/ui/Palette.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/UiDrawList.h"

namespace q3d {

namespace {
// An element outside a canvas is measured at one pixel per unit.
float canvasScaleOf(const RectTransform& rt) {
    const Canvas* c = rt.canvas();
    return c ? c->scaleFactor() : 1.0f;
}
constexpr float kUnbounded = 1e7f;
}  // namespace

Text::Text() {
    color = ui::colors::ink;
    raycastTarget = false;
}

TextLayout Text::layout() const {
    const RectTransform& rt = rectTransform();
    return layoutText(*this, rt.rect(), canvasScaleOf(rt));
}

// The huge box keeps lines from wrapping, so this is the width of the longest line.
float Text::preferredWidth() const {
    return layoutText(*this, {glm::vec2(0.0f), glm::vec2(kUnbounded)}, canvasScaleOf(rectTransform()), true)
        .size.x;
}

float Text::preferredHeight() const {
    const RectTransform& rt = rectTransform();
    UiRect box = rt.rect();
    // Only the height is opened up; the real width stays, so lines break where they will when
    // drawn.
    box.max.y = box.min.y + kUnbounded;
    return layoutText(*this, box, canvasScaleOf(rt), true).size.y;
}

float Text::shownFontSize() const { return bestFit ? layout().fontSize : fontSize; }

glm::vec3 Text::endCaret() const {
    const TextLayout l = layout();
    return glm::vec3(l.endPen, l.lineHeight);
}

void Text::populate(UiDrawList& out, const GraphicContext& ctx) {
    if (text.empty() || !ctx.atlas) return;
    const TextLayout l = layoutText(*this, rectTransform().rect(), ctx.canvasScale);
    const bool bold = fontStyle == FontStyle::Bold;
    const float upp = l.unitsPerPixel;
    // Glyphs land on whole pixels when the element is not rotated, so small type stays sharp.
    const bool axisAligned = std::abs(ctx.toScreen[0][1]) < 1e-4f && std::abs(ctx.toScreen[1][0]) < 1e-4f;
    auto emit = [&](const glm::vec2& offset, const glm::vec4& glyphColor) {
        for (const PlacedGlyph& pg : l.glyphs) {
            const AtlasGlyph g = ctx.atlas->glyph(pg.character, l.pixelSize, bold);
            if (!g.drawable) continue;
            // Glyph metrics are pixels from the pen, and upp turns them into own units. With top
            // 30, height 40 and upp 0.5, the lower edge lies 5 units below the baseline.
            const glm::vec2 lo = pg.pen + offset + glm::vec2(g.left, g.top - g.height) * upp;
            const glm::vec2 hi = lo + glm::vec2(g.width, g.height) * upp;
            const glm::vec2 pts[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax};
            UiVertex v[4];
            glm::vec2 snap(0.0f);
            const glm::vec2 first = affine::apply(ctx.toScreen, pts[0]);
            // One shift for all four corners moves the glyph without resizing it: a corner at
            // (10.3, 20.8) shifts by (-0.3, 0.2).
            if (axisAligned) snap = glm::round(first) - first;
            for (int i = 0; i < 4; ++i) {
                v[i].position = affine::apply(ctx.toScreen, pts[i]) + snap;
                v[i].uv = uvs[i];
                v[i].color = glyphColor;
                v[i].extra = glm::vec2(1.0f, 0.0f);
            }
            out.addQuad(v, UiTexture::Glyphs, g.page, ctx.clip);
        }
    };
    const glm::vec4 c = drawnColor(ctx.alpha);
    // The shadow goes out first to lie beneath the text, and takes the text's alpha so both fade
    // together.
    if (shadowColor.a > 0.0f) emit(shadowOffset, shadowColor * glm::vec4(1, 1, 1, c.a));
    emit(glm::vec2(0.0f), c);
}

}  // namespace q3d

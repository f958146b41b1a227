/*
 * Turns an image's rectangle into quads on the UI draw list. Image::populate chooses the path by
 * sprite shape: glyphs and pictures become textured quads that share emitFitted, and the rest
 * become a ShapeQuad whose outline, border, softness and radial fill travel as vertex attributes.
 * Lengths stay in the element's own units until the emit functions convert them to screen pixels
 * with ctx.toScreen. Each quad also carries ctx.clip.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/ui/GlyphAtlas.h"
#include "platform/engine/ui/PictureLibrary.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/UiDrawList.h"

namespace q3d {

namespace {

constexpr int kMaxIconPixels = 256;  // larger icons are scaled up from this size

// Lengths are in own units; emitShape scales them. The outline comes from full, while visible only
// decides how much area the quad covers, so the two may differ.
struct ShapeQuad {
    UiRect full;     // the shape's rectangle (own units)
    UiRect visible;  // the part drawn (fill cropping, soft edges)
    glm::vec4 bottom{1.0f}, top{1.0f};
    float radius = 0.0f, border = 0.0f, softness = 0.0f;
    // Stays zero unless a partial radial fill is drawn; then it holds a flag of 1, the amount, the
    // start angle and the direction sign.
    glm::vec4 fill{0.0f};
};

void emitShape(UiDrawList& out, const GraphicContext& ctx, const ShapeQuad& q) {
    const float ps = affine::unitScale(ctx.toScreen);
    const glm::vec2 half = q.full.size() * 0.5f;
    // A radius cannot exceed half of either side: 30 on a 200 by 40 rectangle becomes 20.
    const float radius = std::min({q.radius, half.x, half.y});
    const glm::vec4 shape(half * ps, radius * ps, q.border * ps);
    const glm::vec2 c = q.full.center();
    const glm::vec2 pts[4] = {
        q.visible.min, {q.visible.min.x, q.visible.max.y}, q.visible.max, {q.visible.max.x, q.visible.min.y}};
    // Keeps the division for t finite when the visible part has no height.
    const float h = std::max(q.visible.height(), 1e-6f);
    UiVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = affine::apply(ctx.toScreen, pts[i]);
        // Measured from the centre of full, not of visible, so cropping or growing the quad leaves
        // the outline where it was.
        v[i].local = (pts[i] - c) * ps;
        // Runs from 0 at the bottom to 1 at the top of the visible part, so a vertically cropped
        // shape still shows the whole gradient.
        const float t = (pts[i].y - q.visible.min.y) / h;
        v[i].color = glm::mix(q.bottom, q.top, t);
        v[i].shape = shape;
        v[i].fill = q.fill;
        v[i].extra = glm::vec2(0.0f, q.softness * ps);
    }
    out.addQuad(v, UiTexture::None, 0, ctx.clip);
}

// Holds the edge at the origin still and moves the opposite one. For x from 0 to 200 and amount
// 0.25, a right origin leaves 150 to 200. Radial and unfilled shapes come back whole.
UiRect cropped(const UiRect& r, FillMethod method, int origin, float amount) {
    UiRect v = r;
    if (method == FillMethod::Horizontal) {
        if (origin == Image::OriginHorizontal::Right)
            v.min.x = r.max.x - r.width() * amount;
        else
            v.max.x = r.min.x + r.width() * amount;
    } else if (method == FillMethod::Vertical) {
        if (origin == Image::OriginVertical::Top)
            v.min.y = r.max.y - r.height() * amount;
        else
            v.max.y = r.min.y + r.height() * amount;
    }
    return v;
}

// Start angle in radians, counterclockwise from the right with y upwards. Bottom and unknown
// origins share the default.
float radialStart(int origin) {
    switch (origin) {
        case Image::Origin360::Right:
            return 0.0f;
        case Image::Origin360::Top:
            return std::numbers::pi_v<float> * 0.5f;
        case Image::Origin360::Left:
            return std::numbers::pi_v<float>;
        default:
            return -std::numbers::pi_v<float> * 0.5f;
    }
}

// A textured quad of `size` pixels (uv y grows downwards), scaled to fit the rectangle and
// centred in it.
struct TexturedQuad {
    UiTexture texture;
    int page;
    glm::vec2 size;
    glm::vec2 uvMin, uvMax;
    float kind;  // UiVertex::extra.x
};

void emitFitted(UiDrawList& out, const GraphicContext& ctx, const UiRect& r, const TexturedQuad& q,
                const glm::vec4& color) {
    // The tighter side decides: 32 by 16 pixels in a 100 by 100 rectangle scale by 3.125 to 100 by
    // 50.
    const float fit = std::min(r.width() / q.size.x, r.height() / q.size.y);
    const glm::vec2 size = q.size * fit;
    const UiRect box{r.center() - size * 0.5f, r.center() + size * 0.5f};
    const glm::vec2 pts[4] = {box.min, {box.min.x, box.max.y}, box.max, {box.max.x, box.min.y}};
    // Positions grow upwards but uv y grows downwards, so the bottom corners take uvMax.y.
    const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax};
    UiVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = affine::apply(ctx.toScreen, pts[i]);
        v[i].uv = uvs[i];
        v[i].color = color;
        v[i].extra = glm::vec2(q.kind, 0.0f);
    }
    out.addQuad(v, q.texture, q.page, ctx.clip);
}

void emitGlyph(UiDrawList& out, const GraphicContext& ctx, const UiRect& r, const Sprite& s,
               const glm::vec4& color) {
    if (!ctx.atlas) return;
    const std::u32string cs = decodeUtf8(s.glyph);
    if (cs.empty()) return;
    const float ps = affine::unitScale(ctx.toScreen);
    // Rasterises at the size seen on screen: a 40 by 60 rectangle at scale 2 asks for 80 pixels.
    // The lower bound keeps tiny rectangles from asking for size 0.
    const int px =
        std::clamp(static_cast<int>(std::lround(std::min(r.width(), r.height()) * ps)), 1, kMaxIconPixels);
    // Only the first character of the string is drawn.
    const AtlasGlyph g = ctx.atlas->glyph(cs.front(), px, s.boldGlyph);
    if (!g.drawable) return;
    // The glyph's inked box, scaled to fit the rectangle and centred in it.
    const TexturedQuad q{UiTexture::Glyphs, g.page, {g.width, g.height}, g.uvMin, g.uvMax, 1.0f};
    emitFitted(out, ctx, r, q, color);
}

// A packed picture fitted into the rectangle with its own proportions, centred.
void emitPicture(UiDrawList& out, const GraphicContext& ctx, const UiRect& r, const Sprite& s,
                 const glm::vec4& color) {
    const Picture* p = ctx.pictures ? ctx.pictures->find(s.pictureName) : nullptr;
    if (!p) return;
    const TexturedQuad q{UiTexture::Picture, p->id, {p->width, p->height}, {0.0f, 0.0f}, {1.0f, 1.0f}, 2.0f};
    emitFitted(out, ctx, r, q, color);
}

}  // namespace

void Image::populate(UiDrawList& out, const GraphicContext& ctx) {
    UiRect r = rectTransform().rect();
    if (preserveAspect) {
        const float side = std::min(r.width(), r.height());
        const glm::vec2 c = r.center();
        // A 200 by 120 rectangle becomes a centred 120 by 120 square.
        r = {c - glm::vec2(side * 0.5f), c + glm::vec2(side * 0.5f)};
    }
    if (r.empty()) return;
    const glm::vec4 base = drawnColor(ctx.alpha);
    if (sprite.shape == SpriteShape::Glyph) {
        emitGlyph(out, ctx, r, sprite, base);
        return;
    }
    if (sprite.shape == SpriteShape::Picture) {
        emitPicture(out, ctx, r, sprite, base);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod != FillMethod::None && amount <= 0.0f) return;

    ShapeQuad q;
    q.full = r;
    q.visible = cropped(r, fillMethod, fillOrigin, amount);
    // A circle in a 100 by 40 rectangle gets radius 20, so only a square one is truly round.
    q.radius = sprite.shape == SpriteShape::Circle        ? std::min(r.width(), r.height()) * 0.5f
               : sprite.shape == SpriteShape::RoundedRect ? sprite.cornerRadius
                                                          : 0.0f;
    q.border = sprite.border;
    // A full amount leaves fill at zero, so a complete ring has no radial cut.
    if (fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        q.fill = glm::vec4(1.0f, amount, radialStart(fillOrigin), fillClockwise ? -1.0f : 1.0f);
    }

    // Emitted before the shape so that it lies underneath. Partly filled images get no shadow.
    if (shadowColor.a > 0.0f && fillMethod == FillMethod::None) {
        ShapeQuad s = q;
        s.full = {r.min + shadowOffset, r.max + shadowOffset};
        // The quad must reach past the outline to hold the blur: with the default softness it
        // extends 24 units on each side.
        s.visible = {s.full.min - glm::vec2(shadowSoftness), s.full.max + glm::vec2(shadowSoftness)};
        s.softness = shadowSoftness;
        // Multiplying by the drawn alpha makes the shadow fade along with the image and its
        // groups.
        s.bottom = s.top = shadowColor * glm::vec4(1, 1, 1, base.a);
        emitShape(out, ctx, s);
    }
    q.softness = sprite.softness;
    if (sprite.softness > 0.0f) {
        // Half of the softness falls outside the outline, so a softness of 8 needs 4 more units on
        // each side.
        q.visible = {q.visible.min - glm::vec2(sprite.softness * 0.5f),
                     q.visible.max + glm::vec2(sprite.softness * 0.5f)};
    }
    q.bottom = base;
    // Tints above 1 can brighten the top, but colour stops at 1: 0.8 times 1.5 gives 1, not 1.2.
    // Alpha is not capped.
    q.top = glm::vec4(glm::min(glm::vec3(base) * glm::vec3(sprite.topTint), glm::vec3(1.0f)),
                      base.a * sprite.topTint.a);
    emitShape(out, ctx, q);
}

}  // namespace q3d

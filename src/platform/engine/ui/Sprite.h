#pragma once
// Procedural sprites: the game's panels, badges, rings and icons are drawn from shapes
// and font glyphs; only a few small packed pictures (flags) come from image files. Sizes
// are canvas units.
#include <glm/glm.hpp>
#include <string>

namespace q3d {

enum class SpriteShape { Rect, RoundedRect, Circle, Glyph, Picture };

struct Sprite {
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 0.0f;  // RoundedRect
    float border = 0.0f;        // > 0: only an outline (a ring for Circle) this wide
    float softness = 0.0f;      // blurred edge width, for glows
    glm::vec4 topTint{1.0f};    // multiplies the colour at the top edge: a vertical gradient
    std::string glyph;          // Glyph: one UTF-8 character drawn to fill the rectangle
    bool boldGlyph = true;
    std::string pictureName;  // Picture: a packed picture (PictureLibrary), fitted to the rectangle

    static Sprite rounded(float radius) { return make(SpriteShape::RoundedRect, radius, 0.0f); }
    static Sprite circle() { return make(SpriteShape::Circle, 0.0f, 0.0f); }
    static Sprite ring(float width) { return make(SpriteShape::Circle, 0.0f, width); }
    static Sprite outline(float radius, float width) { return make(SpriteShape::RoundedRect, radius, width); }
    static Sprite icon(std::string glyph) {
        Sprite s;
        s.shape = SpriteShape::Glyph;
        s.glyph = std::move(glyph);
        return s;
    }
    static Sprite picture(std::string name) {
        Sprite s;
        s.shape = SpriteShape::Picture;
        s.pictureName = std::move(name);
        return s;
    }
    static Sprite make(SpriteShape shape, float radius, float border) {
        Sprite s;
        s.shape = shape;
        s.cornerRadius = radius;
        s.border = border;
        return s;
    }
    Sprite& gradient(const glm::vec4& top) {
        topTint = top;
        return *this;
    }
};

}  // namespace q3d

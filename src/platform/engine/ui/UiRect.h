#pragma once
// Axis-aligned rectangles and 2D affine transforms of the UI: element rectangles in their
// own units, clip rectangles in screen pixels.
#include <glm/glm.hpp>

namespace q3d {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    UiRect intersect(const UiRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

// 2D affine transforms as 3x3 matrices acting on (x, y, 1).
namespace affine {
glm::mat3 translate(const glm::vec2& t);
glm::mat3 scale(const glm::vec2& s);
glm::mat3 rotate(float radians);
inline glm::vec2 apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
// Length of a unit vector after the transform (mean of both axes): pixels per local unit.
float unitScale(const glm::mat3& m);
// The screen-aligned box around the transformed rectangle.
UiRect bounds(const glm::mat3& m, const UiRect& r);
}  // namespace affine

}  // namespace q3d

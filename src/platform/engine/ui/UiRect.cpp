/*
 * Builds and applies 3x3 matrices column by column, as glm stores them: the first two columns hold
 * the transformed axes, the third the offset.
 */
#include "platform/engine/ui/UiRect.h"

#include <cmath>

namespace q3d::affine {

glm::mat3 translate(const glm::vec2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 scale(const glm::vec2& s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

glm::mat3 rotate(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

// A scale of (2, 4) gives 3, whatever the rotation.
float unitScale(const glm::mat3& m) {
    return 0.5f * (glm::length(glm::vec2(m[0])) + glm::length(glm::vec2(m[1])));
}

// Starting from a real corner keeps the origin out of the box; (0,0)-(2,1) turned 90 degrees gives
// (-1,0)-(0,2).
UiRect bounds(const glm::mat3& m, const UiRect& r) {
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    UiRect out{apply(m, corners[0]), apply(m, corners[0])};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = apply(m, c);
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

}  // namespace q3d::affine

#include "platform/engine/ui/UiPointerHandler.h"

#include <cmath>

#include "platform/engine/Screen.h"

namespace q3d {

float dragSlop() {
    // A density-independent pixel is a 160th of an inch.
    return 10.0f * screen().dpi / 160.0f;
}

DragAxis dragAxisOf(const glm::vec2& from, const glm::vec2& to) {
    const glm::vec2 d = to - from;
    if (glm::dot(d, d) <= dragSlop() * dragSlop()) return DragAxis::None;
    return std::abs(d.y) > std::abs(d.x) ? DragAxis::Vertical : DragAxis::Horizontal;
}

}  // namespace q3d

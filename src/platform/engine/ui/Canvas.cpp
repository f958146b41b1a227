/*
 * Converts between window pixels and canvas units centred on the window, using a scale worked out
 * again on each call, and registers the canvas with UiSystem while it is enabled.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/ui/UiSystem.h"

namespace q3d {

float Canvas::scaleFactor() const {
    const Screen& s = screen();
    // Without usable sizes the scale is 1, which keeps log away from zero and negative values.
    if (s.width <= 0 || s.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Mixing in log space makes opposite ratios cancel: 2 and 0.5 with matchWidthOrHeight 0.5 give
    // 1.
    const float w = std::log(static_cast<float>(s.width) / referenceResolution.x);
    const float h = std::log(static_cast<float>(s.height) / referenceResolution.y);
    return std::exp(w + (h - w) * matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(screen().width), static_cast<float>(screen().height)) / scaleFactor();
}

glm::vec2 Canvas::canvasToScreen(const glm::vec2& p) const {
    const glm::vec2 half(static_cast<float>(screen().width) * 0.5f,
                         static_cast<float>(screen().height) * 0.5f);
    return half + p * scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(const glm::vec2& p) const {
    const glm::vec2 half(static_cast<float>(screen().width) * 0.5f,
                         static_cast<float>(screen().height) * 0.5f);
    return (p - half) / scaleFactor();
}

void Canvas::onEnable() {
    UiSystem::instance().addCanvas(*this);
    UiSystem::instance().installRouter();
}

void Canvas::onDisable() { UiSystem::instance().removeCanvas(*this); }

}  // namespace q3d

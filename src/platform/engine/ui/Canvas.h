#pragma once
// The root of a UI tree, drawn over the 3D scene. Its rectangle is the window scaled from the
// reference resolution: scale = wRatio^(1-m) * hRatio^m with m = matchWidthOrHeight, so with
// the default m = 1 the canvas is always 1920 units tall and its width follows the window's
// aspect. Canvases draw in sortingOrder (equal orders: scene order); inside one, hierarchy
// order is draw order and the last drawn element is the first hit.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 1.0f;  // 0: match width, 1: match height
    int sortingOrder = 0;

    float scaleFactor() const;  // screen pixels per canvas unit
    glm::vec2 size() const;     // canvas units
    glm::vec2 canvasToScreen(const glm::vec2& p) const;
    glm::vec2 screenToCanvas(const glm::vec2& p) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace q3d

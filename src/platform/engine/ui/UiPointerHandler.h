#pragma once
// A mixin for UI components that take presses. The UI system gives a press to the nearest
// handler at or above the topmost element under it. A handler that drags (slider, scroll
// list) gets every move; for one that does not (button), a move past the drag threshold
// hands the press to the nearest dragging handler above it, and the button is told the
// press was cancelled.
#include <glm/glm.hpp>

namespace q3d {

struct UiPointer {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // since the previous event of this press
};

class UiPointerHandler {
  public:
    virtual ~UiPointerHandler() = default;
    // Whether the handler takes presses now (active, enabled, interactable).
    virtual bool acceptsPointer() const { return true; }
    virtual bool handlesDrag() const { return false; }
    virtual void onPointerDown(const UiPointer&) {}
    virtual void onPointerUp(const UiPointer&) {}
    virtual void onPointerClick(const UiPointer&) {}  // released over the handler, not dragged away
    virtual void onPointerCancel() {}
    virtual void onBeginDrag(const UiPointer&) {}
    virtual void onDrag(const UiPointer&) {}
    virtual void onEndDrag(const UiPointer&) {}
};

}  // namespace q3d

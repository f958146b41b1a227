#pragma once
// A mixin for UI components that take presses. The UI system gives a press to the nearest
// handler at or above the topmost element under it. The gesture rule: a press that moves
// more than the slop (dragSlop()) before it ends is a drag, never a press, so the handler
// pressed is told the press was cancelled and nothing is clicked. The first clear direction
// of the drag decides who owns it: the nearest handler at or above the element pressed that
// drags along that axis (a scroll list); when none does, no control owns it and the drag is
// left to gestures outside the controls (the home's pager). A handler that captures its
// presses (slider, scrollbar) gets every move of a press that began on it, from the first.
#include <glm/glm.hpp>

namespace q3d {

enum class DragAxis { None, Horizontal, Vertical };

// Screen pixels a press may move and still be a press: 10 dp.
float dragSlop();
// The axis of a move from `from` to `to` once it is longer than the slop (a perfect diagonal
// is horizontal); None while it is within it.
DragAxis dragAxisOf(const glm::vec2& from, const glm::vec2& to);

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
    // Takes drags that go mostly along `axis`.
    virtual bool dragsAlong(DragAxis) const { return false; }
    // Takes every move of a press that began on it, with no slop and whatever the direction.
    virtual bool capturesPress() const { return false; }
    virtual void onPointerDown(const UiPointer&) {}
    virtual void onPointerUp(const UiPointer&) {}
    virtual void onPointerClick(const UiPointer&) {}  // released over the handler, never dragged
    virtual void onPointerCancel() {}
    virtual void onBeginDrag(const UiPointer&) {}
    virtual void onDrag(const UiPointer&) {}
    virtual void onEndDrag(const UiPointer&) {}
};

}  // namespace q3d

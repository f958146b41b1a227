#pragma once
// Stacks the active children of an element in order, top to bottom (or left to right), with
// padding and spacing, stretching them across the other axis; with fitContent the element
// grows or shrinks to hold them (a scroll list's content); with spread (and fitContent off)
// the room left over goes evenly before, between and after them, so they fill the element
// whatever its height. Runs every late update and on demand.
#include "platform/engine/Component.h"

namespace q3d {

class LayoutGroup : public Component {
  public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    bool stretchChildren = true;
    bool fitContent = true;
    bool spread = false;

    void layoutNow();
    void lateUpdate() override { layoutNow(); }
};

}  // namespace q3d

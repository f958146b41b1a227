#pragma once
// A bar with a handle: value 0..1 along the bar (bottom to top or left to right), size =
// the handle's share of the bar. A scroll list drives it and follows it while dragged.
#include "platform/engine/Event.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace q3d {

class Scrollbar : public Selectable {
  public:
    enum class Direction { BottomToTop, LeftToRight };

    Direction direction = Direction::BottomToTop;
    Handle<RectTransform> handleRect;  // a child of the bar (its anchors are set here)
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // clamped; notifies when it changes
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);
    bool isDragging() const { return dragging_; }

    bool capturesPress() const override { return true; }
    void onPointerDown(const UiPointer& p) override;
    void onPointerUp(const UiPointer& p) override;
    void onDrag(const UiPointer& p) override;
    void onEndDrag(const UiPointer& p) override;
    void onPointerCancel() override;
    void lateUpdate() override;

  private:
    float along(const glm::vec2& screenPoint) const;  // 0..1 along the bar
    float value_ = 0.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace q3d

#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider's
// rectangle (left to right, or bottom to top). The fill's anchors and the handle follow it.
#include "platform/engine/Event.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace q3d {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, BottomToTop };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changes
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool capturesPress() const override { return true; }
    void onPointerDown(const UiPointer& p) override;
    void onDrag(const UiPointer& p) override;
    void lateUpdate() override;

  private:
    float clampValue(float v) const;
    void setFromScreen(const glm::vec2& p);
    float value_ = 0.0f;
};

}  // namespace q3d

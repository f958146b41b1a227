/*
 * Presses, drags and code all change the value through setValue, which clamps it and notifies
 * listeners only on a real change. lateUpdate then derives the fill and handle anchors from the
 * stored value, so the visuals follow silent changes too.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace q3d {

float Slider::clampValue(float v) const {
    // Sorting the bounds lets minValue exceed maxValue, which std::clamp alone does not allow.
    // With 10 to 0 and a value of 7.5, normalizedValue gives (7.5 - 10) / (0 - 10) = 0.25.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float c = clampValue(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setFromScreen(const glm::vec2& p) {
    // Checked on each drag as well, so a slider disabled in mid-drag stops following the pointer.
    if (!isInteractable()) return;
    const RectTransform& rt = rectTransformOf(gameObject());
    const UiRect r = rt.rect();
    const glm::vec2 local = rt.screenToLocal(p);
    const float t = direction == Direction::LeftToRight ? (local.x - r.min.x) / std::max(r.width(), 1e-6f)
                                                        : (local.y - r.min.y) / std::max(r.height(), 1e-6f);
    setNormalizedValue(t);
}

void Slider::onPointerDown(const UiPointer& p) {
    Selectable::onPointerDown(p);
    setFromScreen(p.position);
}

void Slider::onDrag(const UiPointer& p) { setFromScreen(p.position); }

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    const float t = normalizedValue();
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    if (fillRect) {
        fillRect->anchorMin[axis] = 0.0f;
        fillRect->anchorMax[axis] = t;
    }
    // Equal anchors pin the handle to one point on the axis instead of stretching it.
    if (handleRect) handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = t;
}

}  // namespace q3d

/*
 * Maps between a value and the handle's place on the bar. The handle's start moves only over the
 * part it does not cover, 1 - size: at size 0.2 and value 0.5 it spans 0.4..0.6. A press records
 * where the handle was gripped, drags turn the pointer back into a value, and lateUpdate writes
 * the result into the handle's anchors.
 */
#include "platform/engine/ui/Scrollbar.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace q3d {

void Scrollbar::setValue(float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(value_);
}

void Scrollbar::setValueWithoutNotify(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

void Scrollbar::setSize(float s) { size_ = std::clamp(s, 0.0f, 1.0f); }

float Scrollbar::along(const glm::vec2& screenPoint) const {
    const RectTransform& rt = rectTransformOf(gameObject());
    const UiRect r = rt.rect();
    const glm::vec2 local = rt.screenToLocal(screenPoint);
    // The floor keeps a collapsed bar from dividing by zero.
    return direction == Direction::BottomToTop ? (local.y - r.min.y) / std::max(r.height(), 1e-6f)
                                               : (local.x - r.min.x) / std::max(r.width(), 1e-6f);
}

void Scrollbar::onPointerDown(const UiPointer& p) {
    Selectable::onPointerDown(p);
    if (!isInteractable()) return;
    dragging_ = true;
    const float a = along(p.position);
    const float start = value_ * (1.0f - size_);
    if (a >= start && a <= start + size_) {
        grabOffset_ = a - start;  // keep the grip where the handle was taken
    } else {
        grabOffset_ = size_ * 0.5f;  // a press beside the handle jumps it there
        // With size 0.2, a press at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75, which centres the handle
        // under the pointer.
        onDrag(p);
    }
}

void Scrollbar::onPointerUp(const UiPointer& p) {
    Selectable::onPointerUp(p);
    dragging_ = false;
}

void Scrollbar::onDrag(const UiPointer& p) {
    // A handle filling the bar has no travel, and the division below would be by zero.
    if (!dragging_ || size_ >= 1.0f) return;
    setValue((along(p.position) - grabOffset_) / (1.0f - size_));
}

void Scrollbar::onEndDrag(const UiPointer& p) { onPointerUp(p); }

void Scrollbar::onPointerCancel() {
    Selectable::onPointerCancel();
    dragging_ = false;
}

void Scrollbar::lateUpdate() {
    Selectable::lateUpdate();
    if (!handleRect) return;
    const int axis = direction == Direction::BottomToTop ? 1 : 0;
    const float start = value_ * (1.0f - size_);
    handleRect->anchorMin[axis] = start;
    handleRect->anchorMax[axis] = start + size_;
}

}  // namespace q3d

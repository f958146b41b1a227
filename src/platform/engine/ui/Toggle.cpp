/*
 * Clicks flip one flag through setIsOn, which notifies only on a change; lateUpdate then matches
 * the check graphic to it, including after silent changes.
 */
#include "platform/engine/ui/Toggle.h"

namespace q3d {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) { isOn_ = on; }

void Toggle::onPointerClick(const UiPointer&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    if (graphic && graphic->enabled() != isOn_) graphic->setEnabled(isOn_);
}

}  // namespace q3d

/*
 * Sends taps and code-driven presses through one check before onClick.
 */
#include "platform/engine/ui/Button.h"

namespace q3d {

void Button::onPointerClick(const UiPointer&) { press(); }

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

}  // namespace q3d

/*
 * Recomputes the target graphic's tint on each lateUpdate, disabled winning over pressed, so a
 * tint written elsewhere lasts only until the next pass. Disabling drops a held press and restores
 * the normal colour.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace q3d {

bool Selectable::isInteractable() const { return interactable && groupStateOf(gameObject()).interactable; }

void Selectable::start() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::lateUpdate() {
    if (!targetGraphic) return;
    targetGraphic->tint = !isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::onDisable() {
    pressed_ = false;
    if (targetGraphic) targetGraphic->tint = normalColor;
}

}  // namespace q3d

/*
 * Looks up the ScreenTransitionEffect on the same object afresh at each enable and disable; an
 * object without one is left alone.
 */
#include "gameplay/TransitionHelper.h"

#include "gameplay/ScreenTransitionEffect.h"
#include "platform/engine/GameObject.h"

namespace q3d {

void TransitionHelper::onEnable() {
    if (auto* effect = gameObject().getComponent<ScreenTransitionEffect>()) effect->trigger();
}

void TransitionHelper::onDisable() {
    if (auto* effect = gameObject().getComponent<ScreenTransitionEffect>()) effect->reset();
}

}  // namespace q3d

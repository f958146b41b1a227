#include "gameplay/ScreenTransitionEffect.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {

void ScreenTransitionEffect::captureRest() {
    if (captured_) return;
    captured_ = true;
    rest_ = gameObject().localPosition();
}

void ScreenTransitionEffect::trigger() {
    reset();
    // Real time: screens also enter while the game is paused by a time scale of 0.
    slide_ = engine().tweens().moveLocal(gameObject(), rest_, duration).ease(ease).ignoreTimeScale().id();
}

void ScreenTransitionEffect::reset() {
    captureRest();
    engine().tweens().kill(slide_, /*runCompletion=*/false);
    slide_ = 0;
    gameObject().setLocalPosition(rest_ + offset);
}

}  // namespace q3d

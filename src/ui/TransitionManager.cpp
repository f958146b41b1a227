/*
 * Slides a screen object along x between a parking place off screen and x = 0. The positions are
 * statics shared by all callers: setPosForDevice replaces them and the reset hook puts the start
 * values back. Both slides first kill the object's running tweens, so an older slide can't go on
 * moving it.
 */
#include "ui/TransitionManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/process_reset.h"

namespace q3d {
namespace {
const ProcessResetJoin joinedTransitions(ResetLayer::Ui, "TransitionManager", [] {
    TransitionManager::setPosForDevice(TransitionManager::startOnScreenYPos,
                                       TransitionManager::startOffScreenXPos);
});
}  // namespace

void TransitionManager::setPosForDevice(float yPosOnScreen, float xPosOffScreen) {
    onScreenYPos = yPosOnScreen;
    offScreenXPos = xPosOffScreen;
}

void TransitionManager::pushIn(GameObject* obj, std::function<void()> onComplete) {
    if (!obj) return;
    engine().tweens().kill(*obj);
    setOffScreenPos(obj);
    auto slide = engine().tweens().moveLocal(*obj, {0.0f, onScreenYPos, 0.0f}, enteryTime);
    // Ignoring the time scale lets the slide finish while game time is slowed or stopped.
    slide.ease(Ease::OutElastic).overshoot(overShoot).period(period).ignoreTimeScale();
    if (onComplete) slide.onComplete(std::move(onComplete));
}

void TransitionManager::popOut(GameObject* obj) {
    if (!obj) return;
    engine().tweens().kill(*obj);
    // The current y and z are kept, so the screen leaves at the height it has.
    const glm::vec3 at = obj->localPosition();
    engine().tweens().moveLocal(*obj, {offScreenXPos, at.y, at.z}, exitTime).ignoreTimeScale();
}

void TransitionManager::setOffScreenPos(GameObject* obj) {
    if (!obj) return;
    obj->setLocalPosition({offScreenXPos, onScreenYPos, 0.0f});
}

}  // namespace q3d

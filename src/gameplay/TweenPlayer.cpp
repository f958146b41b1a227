/*
 * Turns the configured type, amounts and timing into one tween on the component's own object.
 * start and Resume both go through play, which calls Stop first, so playing_ holds the id of the
 * latest tween, or 0 after a stop.
 */
#include "gameplay/TweenPlayer.h"

#include "gameplay/ActionHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {

void TweenPlayer::start() { play(); }

void TweenPlayer::Stop() {
    engine().tweens().kill(playing_, /*runCompletion=*/false);
    playing_ = 0;
}

void TweenPlayer::Resume() { play(); }

void TweenPlayer::play() {
    Stop();  // one tween at a time: replaying must not stack a second one
    TweenManager& tweens = engine().tweens();
    GameObject& o = gameObject();
    const glm::vec3 amount(x, y, z);
    TweenRef t;
    switch (type) {
        case TweenType::MoveBy:
            t = tweens.moveBy(o, amount, time);
            break;
        case TweenType::MoveTo:
            t = tweens.moveTo(o, amount, time);
            break;
        case TweenType::RotateBy:
            t = tweens.rotateBy(o, amount, time);
            break;
        case TweenType::RotateTo:
            t = tweens.rotateTo(o, amount, time);
            break;
        case TweenType::ShakePosition:
            t = tweens.shakePosition(o, amount, time);
            break;
        case TweenType::ScaleBy:
            t = tweens.scaleBy(o, amount, time);
            break;
    }
    if (type != TweenType::ShakePosition) t.ease(easeType);
    t.delay(delay);
    if (loopType) t.loops(-1, *loopType);
    if (!oncomplete.empty()) {
        // The callback carries its own copy of the action and a handle to the object, so it does
        // not depend on this component and sends nothing once the object is gone.
        Handle<GameObject> target(&o);
        t.onComplete([target, action = oncomplete] {
            if (GameObject* g = target.get()) sendAction(*g, action);
        });
    }
    // Kept so that Stop ends this tween alone and leaves others on the same object running.
    playing_ = t.id();
}

}  // namespace q3d

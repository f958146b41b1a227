/*
 * Flies a star to the counter with a tween whose completion counts it and hides it, leaving the
 * object ready for another launch.
 */
#include "gameplay/RewardStar.h"

#include "gameplay/StarManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {

void RewardStar::launch() {
    GameObject& star = gameObject();
    // The forced completion deactivates the star through updateText(), so setActive(true) has to
    // follow it.
    engine().tweens().kill(star, /*runCompletions=*/true);
    star.setActive(true);
    star.setLocalPosition(startPos);
    star.setLocalScale(glm::vec3(1.0f));
    Handle<RewardStar> self(this);
    engine().tweens().moveLocal(star, endPos, flightSeconds).ease(Ease::InQuad).onComplete([self] {
        if (RewardStar* s = self.get()) s->updateText();
    });
}

void RewardStar::updateText() {
    if (StarManager* stars = StarManager::instance.get()) stars->updateStarText();
    gameObject().setActive(false);
}

}  // namespace q3d

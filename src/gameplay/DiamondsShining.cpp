#include "gameplay/DiamondsShining.h"

#include "platform/engine/Engine.h"

namespace q3d {
namespace {
constexpr float kFirstDelay = 0.05f;    // seconds before the first star
constexpr float kStagger = 0.1f;        // seconds between the stars' first pulses
constexpr float kTurnSeconds = 20.0f;   // one full turn of the glow
constexpr float kSettleSeconds = 1.0f;  // then the glow moves to its resting place
const glm::vec3 kGlowRestPosition(0.0f, -30.0f, 0.0f);
}  // namespace

void DiamondsShining::startToShine() {
    TweenManager& tweens = engine().tweens();
    for (std::size_t i = 0; i < starsList.size(); ++i) {
        GameObject* star = starsList[i].get();
        if (!star) continue;
        tweens.kill(*star);  // a second start must not pulse a star twice
        star->setLocalScale(glm::vec3(0.0f));
        pulse(starsList[i], /*grow=*/true, kFirstDelay + kStagger * static_cast<float>(i));
    }
    if (GameObject* glow = diamondBkRect.get()) {
        tweens.kill(*glow);
        tweens.rotateBy(*glow, glm::vec3(0.0f, 0.0f, 360.0f), kTurnSeconds).loops(-1, LoopType::Restart);
        Handle<GameObject> g(glow);
        tweens.delayedCall(*glow, kSettleSeconds, [g] {
            if (GameObject* o = g.get()) o->setLocalPosition(kGlowRestPosition);
        });
    }
}

void DiamondsShining::pulse(const Handle<GameObject>& star, bool grow, float delay) {
    GameObject* o = star.get();
    if (!o) return;
    engine()
        .tweens()
        .scaleTo(*o, glm::vec3(grow ? 1.0f : 0.0f), starTime)
        .delay(delay)
        .onComplete([self = Handle<DiamondsShining>(this), star, grow] {
            // the stars may outlive this component
            if (DiamondsShining* d = self.get()) d->pulse(star, !grow, 0.0f);
        });
}

void DiamondsShining::stopAnim() {
    for (const Handle<GameObject>& star : starsList) {
        if (GameObject* o = star.get()) engine().tweens().kill(*o, /*runCompletions=*/false);
    }
}

}  // namespace q3d

/*
 * Plays a looping pointer demonstration as a chain of tweens in which each step starts the next:
 * moveHandFromStartPos glides the hand in, showPointDown presses, startRipples plays the rings,
 * and the last ring's fade calls moveHandFromStartPos again. isAnimRunning gates the chain, so a
 * step that fires after a stop does nothing. startHandAnim has to come first, because it stores
 * the end position and the resting scales that the later steps and stopHandAnim use.
 */
#include "gameplay/HandDemoManager.h"

#include <utility>

#include "gameplay/GameCore.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"

namespace q3d {

namespace {
constexpr float rippleGrowSeconds = 2.0f;
constexpr float rippleFadeSeconds = 1.2f;
constexpr float pressScale = 0.6f;

void park(GameObject& hand) {
    glm::vec3 p = hand.position();
    p.y = HandDemoManager::parkedY;
    hand.setPosition(p);
}
}  // namespace

glm::vec3 HandDemoManager::getCorrectedPos(const glm::vec3& curPos, float cameraHeight, float heightOffset) {
    return GameCore::getCorrectedPos(curPos, cameraHeight, heightOffset);
}

float HandDemoManager::getAxisOffset(float b0, float y0, float camHeight, float heightOffset) {
    return GameCore::getAxisOffset(b0, y0, camHeight, heightOffset);
}

void HandDemoManager::start() {
    if (handImage) {
        handImage->setActive(false);
        park(*handImage);
    }
    if (demoImageCircle) demoImageCircle->setActive(false);
}

void HandDemoManager::onDestroy() { killTweens(); }

// Tweens are killed per target object, so the hand, the ring and each ripple need their own call.
void HandDemoManager::killTweens() {
    auto& tweens = engine().tweens();
    if (handImage) tweens.kill(*handImage);
    if (demoImageCircle) tweens.kill(*demoImageCircle);
    for (auto& ripple : ripples) {
        if (ripple) tweens.kill(*ripple);
    }
}

void HandDemoManager::setOutline(bool on) {
    if (Outline* outline = selectedObjOutline.get()) outline->setEnabled(on);
}

void HandDemoManager::startHandAnim(int noOfLoops, std::function<void(int)> onStop) {
    // A refused start returns before onStop is stored, so that callback is not called for it and a
    // running demonstration keeps its own.
    if (isAnimRunning || !handImage || !targetObject) return;
    isAnimRunning = true;
    onAnimStop = std::move(onStop);
    animLoopCount = 0;
    noOfAnimLoop = noOfLoops;
    // The target's position is read once, so every loop glides to this same spot even if the
    // target moves meanwhile.
    handEndPos = getCorrectedPos(targetObject->gameObject().position(), cameraHeight, handLift);
    if (demoImageCircle) {
        demoImageCircle->setLocalPosition(glm::vec3(0.0f));
        circleOrgScale = demoImageCircle->localScale();
        demoImageCircle->setActive(false);
    }
    handImage->setPosition(approachDistance > 0.0f ? handEndPos - glm::vec3(0.0f, 0.0f, approachDistance)
                                                   : glm::vec3(handStartPos.x, handLift, handStartPos.z));
    handImage->setActive(true);
    // stopHandAnim puts this scale back, so the next start does not take a half-pressed size for
    // the resting one.
    handOrgScale = handImage->localScale();
    selectedObjOutline = targetObject->outline();
    moveHandFromStartPos();
}

void HandDemoManager::moveHandFromStartPos() {
    // Counting comes before the check: with 3 loops the fourth call sees 4 > 3 and stops, so
    // onAnimStop then receives 4, while a stop during the second loop passes 2.
    ++animLoopCount;
    if (animLoopCount > noOfAnimLoop || !isAnimRunning) {
        stopHandAnim();
        return;
    }
    GameObject& hand = *handImage;
    hand.setPosition(approachDistance > 0.0f ? handEndPos - glm::vec3(0.0f, 0.0f, approachDistance)
                                             : handStartPos);
    hand.setLocalScale(handOrgScale);
    Handle<HandDemoManager> self(this);
    engine().tweens().moveTo(hand, handEndPos, glideSeconds).ease(Ease::InOutQuad).onComplete([self] {
        if (HandDemoManager* h = self.get()) h->showPointDown();
    });
}

void HandDemoManager::showPointDown() {
    if (!isAnimRunning) return;
    setOutline(true);
    GameObject& hand = *handImage;
    auto& tweens = engine().tweens();
    // Callbacks hold handles and look them up when they fire, as the component or the hand may be
    // gone by then.
    Handle<HandDemoManager> self(this);
    Handle<GameObject> handle(&hand);
    // With scaleTime 0.6 the press takes 0.8 s down to 0.6 of the size and 0.8 s back. At the
    // default circledelay of 0.2 s the ripples start while the hand is still shrinking.
    const float pressSeconds = scaleTime + 0.2f;
    tweens.scaleTo(hand, handOrgScale * pressScale, pressSeconds).onComplete([self, handle, pressSeconds] {
        HandDemoManager* h = self.get();
        if (h && handle) engine().tweens().scaleTo(*handle, h->handOrgScale, pressSeconds);
    });
    tweens.delayedCall(hand, circledelay, [self] {
        if (HandDemoManager* h = self.get()) h->startRipples();
    });
}

void HandDemoManager::startRipples() {
    if (!isAnimRunning) return;
    if (demoImageCircle) demoImageCircle->setActive(true);
    auto& tweens = engine().tweens();
    Handle<HandDemoManager> self(this);
    for (std::size_t k = 0; k < ripples.size(); ++k) {
        GameObject* ripple = ripples[k].get();
        if (!ripple) continue;
        const bool last = k + 1 == ripples.size();
        const float kf = static_cast<float>(k);
        tweens.kill(*ripple);
        ripple->setLocalScale(glm::vec3(0.0f));
        MeshRenderer* look = ripple->getComponent<MeshRenderer>();
        if (look) look->color = glm::vec4(1.0f);
        // Starts are staggered: with three ripples, growth begins after 0, 0.5 and 1.0 s and
        // fading after 0, 0.3 and 0.6 s. The last fade ends at 1.8 s, so the loop moves on before
        // the last ring would be fully grown at 3.0 s.
        tweens.scaleTo(*ripple, glm::vec3(1.0f), rippleGrowSeconds).ease(Ease::OutQuad).delay(0.5f * kf);
        Handle<MeshRenderer> lookHandle(look);
        auto fade = tweens.value(*ripple, 1.0f, last ? 0.1f : 0.0f, rippleFadeSeconds, [lookHandle](float a) {
            if (MeshRenderer* m = lookHandle.get()) m->color.a = a;
        });
        fade.ease(Ease::OutQuad).delay(0.3f * kf);
        if (last) {
            fade.onComplete([self] {
                HandDemoManager* h = self.get();
                if (!h || !h->isAnimRunning) return;
                if (h->demoImageCircle) h->demoImageCircle->setActive(false);
                h->setOutline(false);
                h->moveHandFromStartPos();
            });
        }
    }
}

void HandDemoManager::stopHandAnim() {
    if (!isAnimRunning) return;
    isAnimRunning = false;
    killTweens();
    if (handImage) {
        handImage->setActive(false);
        park(*handImage);
        handImage->setLocalScale(handOrgScale);
    }
    if (demoImageCircle) {
        demoImageCircle->setActive(false);
        demoImageCircle->setLocalScale(circleOrgScale);
    }
    setOutline(false);
    // Called last, when the hand, ring and outline are already back at rest.
    if (onAnimStop) onAnimStop(animLoopCount);
}

}  // namespace q3d

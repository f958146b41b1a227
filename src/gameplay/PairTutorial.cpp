/*
 * Shows a hand that drags an object to the platform, again and again, as a lesson for level 1 of
 * pair mode. start decides whether the lesson runs; its loop asks nextDemo what to show and lets
 * carry play it. The platform is read anew each round, so the hand follows what the player has
 * already placed. The loop ends through finish when a round finds a merge running or no platform.
 */
#include "gameplay/PairTutorial.h"

#include "gameplay/GameCore.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Engine.h"
#include "platform/input.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/LevelRun.h"

namespace q3d {
namespace {

constexpr float kPressed = 0.8f;

// The hand floats toward the camera; this keeps its fingertip over the point on screen.
glm::vec3 above(const glm::vec3& p) {
    return GameCore::getCorrectedPos(p, GameCore::cameraHeight, PairTutorial::handLift);
}

// An object can be demonstrated while it is alive, active and not already held in one of the two
// places.
bool loose(const Handle<Draggable>& d, const MatchManager& platform) {
    return d && d->gameObject().activeInHierarchy() && d != platform.match1 && d != platform.match2;
}

}  // namespace

void PairTutorial::start() {
    running = gameSettings().gamePlayMode == GamePlayMode::MATCH_2X && levelRun().gameLevel &&
              levelRun().gameLevel->levelNo == 1;
    hideHand();
    if (captionGroup) captionGroup->alpha = 0.0f;
    if (running) startSequence(lesson());
}

// Picks the next move from the platform's state: with nothing held, the first loose object of list
// A goes to place one; with one held, its twin goes to place two. An empty Demo means there is
// nothing to show, for example while place two is taken.
PairTutorial::Demo PairTutorial::nextDemo() const {
    const MatchManager* p = platform.get();
    const SpawnObjectsManager* spawner = spawnObjectsManager.get();
    if (!p || !spawner || p->match2 || !p->position1 || !p->position2) return {};
    if (const Draggable* held = p->match1.get()) {
        // The player may have placed either copy, so the twin can be in either list; loose() rules
        // out the held object itself.
        for (const DraggableList* list : {&spawner->activeDraggablesA, &spawner->activeDraggablesB}) {
            for (const Handle<Draggable>& d : *list) {
                if (loose(d, *p) && d->matchName == held->matchName) return {d, p->position2->position()};
            }
        }
        return {};
    }
    for (const Handle<Draggable>& d : spawner->activeDraggablesA) {
        if (loose(d, *p)) return {d, p->position1->position()};
    }
    return {};
}

Task PairTutorial::lesson() {
    // The objects drop when the level clock starts and settle for a moment.
    co_await waitSeconds(3.0);
    while (running) {
        const MatchManager* p = platform.get();
        if (!p || p->mergeRunning()) {
            finish();
            co_return;
        }
        showCaption(p->match1 ? twinText : placeText);
        const Demo demo = nextDemo();
        // The player's own drag comes first: the hand waits while a finger is down.
        if (!demo.object || Input::touchCount() > 0) {
            hideHand();
            // Polls twice a second until the finger is up and an object is available, then picks
            // afresh.
            co_await waitSeconds(0.5);
            continue;
        }
        co_await carry(demo);
        co_await waitSeconds(0.6);
    }
}

// The demo is taken by value because it has to outlive the waits. The target is fixed at the
// start, so a change on the platform shows only in the next round.
Task PairTutorial::carry(Demo demo) {
    GameObject* h = hand.get();
    if (!h || !demo.object) co_return;
    auto& tweens = engine().tweens();
    tweens.kill(*h);
    h->setPosition(above(demo.object->gameObject().position()));
    h->setLocalScale(glm::vec3(1.0f));
    h->setActive(true);
    tweens.scaleTo(*h, glm::vec3(kPressed), 0.3f);
    co_await waitSeconds(0.35);
    // The raw pointer h is only good while the hand exists, so the handle is tested after the
    // waits that precede its use.
    if (!hand) co_return;
    tweens.moveTo(*h, above(demo.to), carrySeconds).ease(Ease::InOutQuad);
    // Waits 0.05 s longer than the move, so the hand has arrived before it grows back to full size
    // as if letting go.
    co_await waitSeconds(carrySeconds + 0.05);
    if (!hand) co_return;
    tweens.scaleTo(*h, glm::vec3(1.0f), 0.25f);
    co_await waitSeconds(0.45);
    hideHand();
}

void PairTutorial::showCaption(const char* text) {
    if (caption && caption->text != text) caption->text = text;
    // Called every round, so a fade starts only if the caption is not fully visible and no tween
    // is running on it; otherwise each call would restart the fade.
    if (CanvasGroup* pill = captionGroup.get();
        pill && pill->alpha < 1.0f && !engine().tweens().isTweening(pill->gameObject()))
        ui::fade(*pill, 1.0f, 0.3f);
}

void PairTutorial::hideHand() {
    if (!hand) return;
    // Tweens are stopped before hiding, so no leftover move or scale acts on the hand when it is
    // shown again.
    engine().tweens().kill(*hand);
    hand->setActive(false);
}

void PairTutorial::finish() {
    running = false;
    hideHand();
    if (captionGroup) ui::fade(*captionGroup, 0.0f, 0.3f);
}

}  // namespace q3d

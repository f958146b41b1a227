/*
 * Takes objects that enter the platform's trigger into two places, parks them and merges equal
 * pairs. The trigger reports only fill and empty match1 and match2; Release, called again and
 * again while nothing is pressed, does the moving and judging. An equal pair is handed from match1
 * and match2 to fusion1 and fusion2, which frees the places while LerpPositions animates the
 * merge, awards stars and checks for the win. Because Release repeats, each step it leads to must
 * either change the state or be harmless when run again.
 */
#include "gameplay/MatchManager.h"

#include <algorithm>
#include <exception>

#include "ads/AdBreakScreen.h"
#include "ads/AdsManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/MergeFeedback.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "gameplay/TrapdoorBehavior.h"
#include "gameplay/rules/PairPlatform.h"
#include "gameplay/triple/EconomyLinks.h"
#include "platform/audio.h"
#include "platform/crashreport.h"
#include "platform/engine/Engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "storage/GameSettings.h"
#include "storage/LevelRunWrite.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

Draggable* draggableOf(Collider& other) { return other.gameObject().getComponentInParent<Draggable>(); }

void playPlaced() {
    if (SoundController* s = SoundController::instance()) s->playPlacedEffects();
}

}  // namespace

void MatchManager::start() {
    const int kinds = levelRun().gameLevel ? levelRun().gameLevel->objCount : 0;
    // Each kind is on the board twice, so an objCount of 10 gives 20. Without a level row the
    // count is 0.
    writeLevelRun().remaintingObjs = 2 * kinds;
}

void MatchManager::update() {
    if (!Input::getMouseButton(0) || Input::getMouseButtonUp(0)) Release();
}

void MatchManager::clearHeld() {
    match1.reset();
    match2.reset();
    rejected.reset();
    match1_doPlayPlaceSound = false;
    match2_doPlayPlaceSound = false;
}

void MatchManager::onPickedUp(const Draggable& object) {
    if (rejected == &object) rejected.reset();
}

// ---- trigger reports ------------------------------------------------------------------------

template <class Fn>
void MatchManager::guarded(const char* report, Collider& other, Fn&& fn) {
    try {
        Draggable* d = draggableOf(other);
        if (!d) {
            // Only catalogue objects belong on the platform; anything else is a scene fault.
            const std::string what = other.gameObject().name() + " has no Draggable";
            log::error(std::string(report) + " :catched exp: " + what);
            crashLog("catched exp: " + what);
            return;
        }
        fn(*d);
    } catch (const std::exception& e) {
        log::error(std::string(report) + " :catched exp: " + e.what());
        crashLog(std::string("catched exp: ") + e.what());
    }
}

void MatchManager::onTriggerEnter(Collider& other) {
    guarded("OnTriggerEnter", other, [this](Draggable& d) { objectEntered(d); });
}

void MatchManager::onTriggerStay(Collider& other) {
    guarded("OnTriggerStay", other, [this](Draggable& d) { objectStays(d); });
}

void MatchManager::onTriggerExit(Collider& other) {
    // Exit reports skip the guard: an object without a Draggable was never held, so there is
    // nothing to undo or log.
    const Draggable* d = draggableOf(other);
    if (!d) return;
    // Once the object has left the volume it may be dropped again, and its next entry counts as a
    // new try.
    if (rejected == d) rejected.reset();
    if (match1 == d) {
        match1.reset();
        match1_doPlayPlaceSound = false;
    } else if (match2 == d) {
        match2.reset();
        match2_doPlayPlaceSound = false;
    }
}

// Place one is filled first, even if only place two is taken. Disabled objects are refused, which
// keeps a merging pair, disabled by MatchSuccess but still inside the volume, from being taken a
// second time.
void MatchManager::objectEntered(Draggable& d) {
    if (rejected == &d) return;
    if (!match1 && !(match2 == &d) && d.enabled()) {
        match1 = Handle<Draggable>(&d);
        match1_doPlayPlaceSound = true;
    } else if (!match2 && !(match1 == &d) && d.enabled()) {
        match2 = Handle<Draggable>(&d);
        match2_doPlayPlaceSound = true;
    }
}

void MatchManager::objectStays(Draggable& d) {
    // A rejected object is still in the volume for a few steps on its way off: taking it back
    // would fail the same pair again.
    if (rejected == &d) return;
    // Catches an object that was already inside when place two became free, since it gets no new
    // enter report. The sound flag is not set here, so this path asks for no placing sound.
    if (!match2 && !(match1 == &d) && d.enabled()) match2 = Handle<Draggable>(&d);
}

// ---- release and the pair check -------------------------------------------------------------

void MatchManager::Release() {
    // An object in place two alone is left as it is until place one is filled as well.
    if (match1 && !match2) {
        settle(*match1, position1, match1_doPlayPlaceSound, false);
    } else if (match1 && match2) {
        CheckMatch();
    }
}

// Parks an object at its place and may be called every frame. soundDue refers to the member flag,
// so clearing it here makes the sound play once per placement. A running tween or a distance
// within 0.001 means that no new move is started.
void MatchManager::settle(Draggable& d, const Handle<GameObject>& place, bool& soundDue, bool turn) {
    if (soundDue) {
        playPlaced();
        soundDue = false;
    }
    GameObject& o = d.gameObject();
    // Release runs every frame: start the move once, not again while it is on its way.
    if (place && !engine().tweens().isTweening(o) && glm::distance(o.position(), place->position()) > 1e-3f) {
        engine().tweens().moveTo(o, place->position(), placeSeconds);
        if (turn) engine().tweens().rotateTo(o, d.originalRotation, placeSeconds);
    }
    // Without turn the angles are set at once on each call; with turn they are reached by a tween
    // alongside the move.
    if (!turn) o.setLocalEulerAngles(d.originalRotation);
    d.freeze();
}

void MatchManager::CheckMatch() {
    if (!match1 || !match2) return;
    // The verdict also depends on a running merge. Only Reject throws the second object off; with
    // any other verdict it is parked, and only Merge goes on, so a parked pair is judged again on
    // the next Release.
    const rules::PairVerdict verdict = rules::judgePair(match1->matchName, match2->matchName, mergeRunning());
    if (verdict == rules::PairVerdict::Reject) {
        MatchFailure();
        return;
    }
    settle(*match2, position2, match2_doPlayPlaceSound, true);
    if (verdict == rules::PairVerdict::Merge) MatchSuccess();
}

void MatchManager::MatchSuccess() {
    Draggable& a = *match1;
    Draggable& b = *match2;
    fusion1 = Handle<GameObject>(&a.gameObject());
    fusion2 = Handle<GameObject>(&b.gameObject());
    if (SpawnObjectsManager* spawner = spawnObjectsManager.get()) {
        auto& listA = spawner->activeDraggablesA;
        auto& listB = spawner->activeDraggablesB;
        // The lists hold the two copies of a kind at the same index. The name is looked up in list
        // A and the same index is erased from both, so later entries stay aligned; erasing from
        // one list alone would make the pair hint bring two different kinds.
        const auto it = std::find_if(listA.begin(), listA.end(), [&](const Handle<Draggable>& d) {
            return d && d->matchName == a.matchName;
        });
        if (it != listA.end()) {
            const auto at = it - listA.begin();
            listA.erase(it);
            if (at < static_cast<std::ptrdiff_t>(listB.size())) listB.erase(listB.begin() + at);
        }
    }
    for (Draggable* d : {&a, &b}) {
        d->gameObject().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        d->freeze();
        d->setEnabled(false);
    }
    // The places are emptied before the animation starts, so the next objects can be taken while
    // this pair is still merging. The references a and b stay usable, because only the handles are
    // reset.
    clearHeld();
    // The count drops when the merge begins, not when its animation ends.
    writeLevelRun().remaintingObjs -= static_cast<int>(rules::pairSize);
    startSequence(LerpPositions(fusion1, fusion2, mergeSeconds));
}

void MatchManager::MatchFailure() {
    if (Rigidbody* rb = match2->body()) {
        // A body with frozen axes would not answer the force, so the constraints go first. A
        // rejectForce of 100 pushes with 50 upward and 100 along z.
        rb->releaseConstraints();
        rb->addForce({0.0f, rejectForce * 0.5f, rejectForce});
    }
    if (SoundController* s = SoundController::instance()) s->playMatchFail2xEffects();
    // Remembered before match2 is emptied; without it the next stay report would take the same
    // object back.
    rejected = match2;
    match2.reset();
    match2_doPlayPlaceSound = false;
    // A pair hint may have turned the button off, and with no merge to follow nothing else here
    // would turn it on.
    setHintInteractable(true);
}

// ---- the merge ------------------------------------------------------------------------------

Task MatchManager::LerpPositions(Handle<GameObject> a, Handle<GameObject> b, double d) {
    setHintInteractable(false);
    co_await waitSeconds(0.1);
    // Either object may be destroyed during a wait, so the handles are tested after each one
    // before they are used.
    if (!a || !b) co_return;
    // The settle move toward place two ends here: the pair now heads for the centre.
    engine().tweens().kill(*a);
    engine().tweens().kill(*b);
    // Start positions are read after the tweens are killed, so the pull begins exactly where the
    // settle move stopped.
    const glm::vec3 fromA = a->position();
    const glm::vec3 fromB = b->position();
    const glm::vec3 s = a->localScale();
    const glm::vec3 centre = fusionCenter ? fusionCenter->position() : (fromA + fromB) * 0.5f;
    const glm::vec3 below = disappearPoint ? disappearPoint->position() : centre;
    for (double t = 0.0; t < d; t += engine().time().deltaTime) {
        if (!a || !b) co_return;
        const auto f = static_cast<float>(t / d);
        a->setPosition(glm::mix(fromA, centre, f));
        b->setPosition(glm::mix(fromB, centre, f));
        // Grows from s to 2s: halfway, at f = 0.5, the scale is 1.5s. The fall below starts from
        // the same 2s, so there is no jump.
        a->setLocalScale(s + (2.0f * s - s) * f);
        b->setLocalScale(s + (2.0f * s - s) * f);
        co_await nextFrame();
    }
    if (gameSettings().vibrate) Haptics::lightImpact();
    // Read before multiplierSetTimer, so this merge earns the multiplier that stood before its own
    // rise.
    const int stars = links::multiplierValue(multiplier.get());
    if (starManager) starManager->AddStars(stars);
    if (MergeFeedback* feedback = mergeFeedback.get()) feedback->playAtWorld(centre, stars);
    links::multiplierSetTimer(multiplier.get());
    if (trapdoor) trapdoor->PlayDoorOpen();
    for (double t2 = 0.0; t2 < d; t2 += engine().time().deltaTime) {
        if (!a || !b) co_return;
        const auto f = static_cast<float>(t2 / d);
        a->setPosition(glm::mix(centre, below, f));
        b->setPosition(glm::mix(centre, below, f));
        a->setLocalScale(glm::mix(2.0f * s, glm::vec3(0.0f), f));
        b->setLocalScale(glm::mix(2.0f * s, glm::vec3(0.0f), f));
        co_await nextFrame();
    }
    // The loop ends before f reaches 1, so a small remainder of the pair could still be visible;
    // deactivating removes it.
    if (a) a->setActive(false);
    if (b) b->setActive(false);
    co_await endOfFrame();
    setHintInteractable(true);
    fusion1.reset();
    fusion2.reset();
    GameTimeManager* clock = gameTimeManager.get();
    // The win check comes first: a won level ends here and shows no ad break.
    if (links::winIfCleared(spawnObjectsManager.get(), multiplier.get(), clock)) co_return;
    if (links::multiplierValue(multiplier.get()) == 2 && clock && clock->doShowAdbreak) {
        // The clock stands still until onAdbreakScreenPop starts it again. That handler also
        // clears doShowAdbreak, so the same request does not open a second break.
        clock->stopClock = true;
        AdBreakScreen::show([self = Handle<MatchManager>(this)] {
            if (self) self->onAdbreakScreenPop();
        });
    }
}

void MatchManager::onAdbreakScreenPop() {
    AdsManager::instance().showInterstitial(AdPlacements::OnAdBreak);
    if (GameTimeManager* clock = gameTimeManager.get()) {
        clock->stopClock = false;
        clock->doShowAdbreak = false;
    }
}

void MatchManager::setHintInteractable(bool on) {
    if (hintButton) hintButton->interactable = on;
}

}  // namespace q3d

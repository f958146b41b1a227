/*
 * Runs the triple mode's slot bar: a held object is lifted under the finger, and releasing over it
 * sends it to the bar, where matching objects merge. Control moves on through tween ends and timed
 * sequences: `onMouseUp` calls `placeModel`, the arrival calls `checkForMatch`, and that, directly
 * or through a merge and `afterMerge`, leads to `onPlacementCycleCompletion`. `isTouchDisable`
 * locks input while an object flies, and `placedModelList` holds the bar in slot order. The hint
 * walk joins the same path at `placeModel`, without a finger.
 */
#include "gameplay/GameCore.h"

#include <algorithm>
#include <cmath>

#include "ads/AdBreakScreen.h"
#include "ads/AdsManager.h"
#include "app/EventBusManager.h"
#include "gameplay/BarKinds.h"
#include "gameplay/DragController.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/MergeFeedback.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "gameplay/triple/EconomyLinks.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/contract.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/log.h"
#include "storage/LevelRunWrite.h"
#include "storage/SessionState.h"
#include "ui/DialogFit.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

TweenManager& tweens() { return engine().tweens(); }

void stopBody(Draggable& d) {
    d.gameObject().setLocalRotation(glm::quat(1, 0, 0, 0));
    d.freeze();
}

void setOutline(Draggable& d, bool on) {
    if (Outline* o = d.outline()) o->setEnabled(on);
}

}  // namespace

// ---- lift correction ----------------------------------------------------------------------

float GameCore::getAxisOffset(float b0, float y0, float camHeight, float heightOffset) {
    // The shift toward the axis that hides a lift from a camera above it. With b0 = 3, y0 = 0,
    // camHeight = 10 and heightOffset = 2, the tangent is 10/3, so the result is 3 - 8 / (10/3) =
    // 0.6.
    return b0 - (camHeight - y0 - heightOffset) / std::tan(std::atan2(camHeight - y0, b0));
}

// Slides the raised point along its line to a camera standing at x = z = 0, so it keeps its place
// on the screen. From (3, 0, 0) with the camera at 10 and a lift of 2, k is 0.8 and the result is
// (2.4, 2, 0).
glm::vec3 GameCore::getCorrectedPos(const glm::vec3& curPos, float camHeight, float heightOffset) {
    const float H = camHeight - curPos.y;
    const float h = heightOffset;
    // x' = x (H - h) / H: the closed form of the tangent construction, exact at x = 0 too.
    const float k = H != 0.0f ? (H - h) / H : 1.0f;
    return {curPos.x * k, curPos.y + h, curPos.z * k};
}

// ---- life cycle ---------------------------------------------------------------------------

void GameCore::awake() { instance = Handle<GameCore>(this); }

void GameCore::start() {
    // The merge flash stands at the screen anchor of a bar slot; without one it stays put.
    Q3D_ASSERT(UiPlacedList.empty() || UiPlacedList.size() == placedPosList.size(),
               "the slot bar needs one screen anchor (UiPlacedList) per slot (placedPosList)");
    placedModelList.clear();
    // The shelf is scaled by the same factor, so an object keeps fitting its slot.
    scaleDownValue *= layoutAspectFactor(screen().width, screen().height);
    if (dragController) dragController->isTouchEnable = true;
    // Three objects per `objCount`: 10 gives 30. `checkForMatch` lowers the count with each merge,
    // and at zero the hint button stays off.
    if (writeLevelRun().gameLevel) writeLevelRun().remaintingObjs = 3 * writeLevelRun().gameLevel->objCount;
}

void GameCore::onEnable() {
    // The callback holds a bare `this`, so the subscription must not outlive the component;
    // `onDisable` drops it, and a zero `busListener_` means there is none.
    busListener_ = EventBusManager::subscribe(EvtType::OnInterstitialClosed,
                                              [this] { onAdbreakInterstitialClosedEvent(); });
}

void GameCore::onDisable() {
    if (busListener_) EventBusManager::unSubscribe(EvtType::OnInterstitialClosed, busListener_);
    busListener_ = 0;
}

void GameCore::onDestroy() {
    // A newer GameCore may already have taken over `instance`; only the current holder clears it.
    if (instance.get() == this) instance.reset();
}

// Turns the objects in the bar about the y axis. Because of this spin, merging and the end of a
// cycle both set rotations back to identity.
void GameCore::fixedUpdate() {
    const float step = spinSpeed * static_cast<float>(engine().time().fixedDeltaTime);
    for (const Handle<Draggable>& d : placedModelList) {
        if (d) d->gameObject().rotate(glm::vec3(0.0f, step, 0.0f));
    }
}

// ---- selection ----------------------------------------------------------------------------

bool GameCore::castPointerRay(RaycastHit& hit) const {
    return Physics::raycastFromScreen(Input::mousePosition(), hit, dragLayerMask);
}

// `Draggable::onMouseOver` arrives here every frame while held, so `onMouseDown` must cope with
// repeated calls. It also lets a finger slide from one object to the next.
void GameCore::onMouseEnter(Draggable& object) { onMouseDown(object); }

void GameCore::onMouseDown(Draggable& object) {
    if (isTouchDisable || !dragController || !dragController->isTouchEnable) return;
    // Objects are told apart by their GameObject names here, in `slotOf` and in `onMouseUp`, so
    // names must be unique among the spawned objects.
    if (selectedObject && selectedObject->gameObject().name() != object.gameObject().name())
        deselectSelectedObj();
    // The deselect above has emptied the handle if the object changed, so only a repeat for the
    // object already held stops here.
    if (selectedObject) return;
    RaycastHit hit;
    if (!castPointerRay(hit)) return;
    links::stopTutorial();
    rayHitPoint = hit.point;
    currentMousePos = hit.point;
    selectedObject = Handle<Draggable>(&object);
    object.freeze();
    GameObject& o = object.gameObject();
    selectedObjectOrgPos = o.position();
    // Uses the finger's x and z but the object's own height, so the object moves under the finger
    // as it rises.
    selectedObjectSelectPos =
        getCorrectedPos({hit.point.x, o.position().y, hit.point.z}, cameraHeight, selectionHeight);
    tweens().kill(o, true);
    tweens().moveTo(o, selectedObjectSelectPos, 0.2f);
    // Taken from `originalScale`, not the current scale, so picking an object up again and again
    // does not make it grow.
    tweens().scaleTo(o, object.originalScale * 1.2f, 0.2f);
    setOutline(object, true);
    selectedObjOutline = Handle<Outline>(object.outline());
}

// Drops whichever object is selected, without looking at the one that was left.
void GameCore::onMouseExit(Draggable& /*object*/) { deselectSelectedObj(); }

void GameCore::deselectSelectedObj() {
    Draggable* d = selectedObject.get();
    // While touch is locked the selected object is flying to the bar; a pointer exit must not pull
    // it back to where it lay.
    if (!d || isTouchDisable) return;
    setOutline(*d, false);
    if (Rigidbody* rb = d->body()) rb->releaseConstraints();
    GameObject& o = d->gameObject();
    tweens().kill(o, false);
    tweens().scaleTo(o, d->originalScale, 0.1f);
    tweens().moveTo(o, selectedObjectOrgPos, 0.1f);
    selectedObject.reset();
}

void GameCore::onMouseUp() {
    if (isTouchDisable || !dragController || !dragController->isTouchEnable || !selectedObject) return;
    RaycastHit hit;
    if (!castPointerRay(hit)) return;
    GameObject* hitObject = hit.gameObject();
    Draggable* under = hitObject ? hitObject->getComponent<Draggable>() : nullptr;
    if (under) {
        mouseUpSelectedObject = Handle<Draggable>(under);
        // Locked before the flight starts. After a successful placement the lock is lifted by
        // `onMergeCompletion` or `onPlacementCycleCompletion`, not here.
        isTouchDisable = true;
        Draggable& lifted = *selectedObject;
        const std::string& name = lifted.gameObject().name();
        // A tap on an object already in the bar places it again instead of listing it twice.
        if (slotOf(name) >= 0) std::erase(placedModelList, Handle<Draggable>(&lifted));
        if (name == under->gameObject().name()) {
            if (SoundController* s = SoundController::instance()) s->playPlacedEffects();
            setOutline(lifted, false);
            stopBody(lifted);
            placeModel(lifted, 1.0f);
            return;
        }
    }
    // Must come before the deselect, which returns at once while touch is locked and would leave
    // the object hanging.
    isTouchDisable = false;
    deselectSelectedObj();
}

// Gives the first slot whose object has this name, or -1; empty handles are skipped.
int GameCore::slotOf(const std::string& objectName) const {
    for (std::size_t i = 0; i < placedModelList.size(); ++i) {
        if (placedModelList[i] && placedModelList[i]->gameObject().name() == objectName)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- placement ----------------------------------------------------------------------------

void GameCore::placeModel(Draggable& object, float multi) {
    // `multi` scales every duration here: 1 gives a flight of 0.25 s, and the hint walk's 0.5
    // gives 0.125 s.
    const float t = 0.25f * multi;
    const auto anchor = [this](std::size_t slot) {
        if (placedPosList.empty()) return glm::vec3(0.0f);
        // A slot past the end shares the last anchor: with seven anchors, slot 7 stands at anchor
        // 6.
        const std::size_t s = std::min(slot, placedPosList.size() - 1);
        return placedPosList[s] ? placedPosList[s]->position() : glm::vec3(0.0f);
    };
    const std::size_t target = rules::placementSlot(barKinds(placedModelList), object.matchName);
    // Runs before the insertion, so an object at index i is sent to anchor i + 1, the slot it will
    // own afterwards. With target 2 in a bar of three, only index 2 moves, to anchor 3.
    for (std::size_t i = target; i < placedModelList.size(); ++i) {
        if (!placedModelList[i]) continue;
        GameObject& behind = placedModelList[i]->gameObject();
        tweens().kill(behind, false);
        tweens().moveTo(behind, anchor(i + 1), 0.15f * multi).delay(0.1f * multi);
    }
    placedModelList.insert(placedModelList.begin() + static_cast<std::ptrdiff_t>(target),
                           Handle<Draggable>(&object));
    // Leaves out the object still in flight: a list of four gives 3. `onPlacementCycleCompletion`
    // sets the full count.
    itemsCount = static_cast<int>(placedModelList.size()) - 1;
    GameObject& o = object.gameObject();
    tweens().kill(o, false);
    tweens().scaleTo(o, o.localScale() * scaleDownValue, t);
    // Matching waits for the arrival, because a merge takes the objects' current positions as its
    // meeting point.
    tweens().moveTo(o, anchor(target), t).onComplete([this] {
        checkForMatch();
        selectedObject.reset();
    });
}

void GameCore::checkForMatch() {
    const std::optional<rules::MergeSlots> merging = rules::mergeSlots(barKinds(placedModelList));
    if (!merging) {
        onPlacementCycleCompletion();
        return;
    }
    mergeModelList.clear();
    // The slot numbers hold only while `placedModelList` is unchanged, so the handles are copied
    // before the erasing below.
    for (const std::size_t slot : *merging) mergeModelList.push_back(placedModelList[slot]);
    Draggable& first = *mergeModelList[0];
    Draggable& middle = *mergeModelList[1];
    Draggable& third = *mergeModelList[2];
    // Found before the erase as well; afterwards `slotOf` would return -1 and the flash would fall
    // back to slot 0.
    const int flashSlot = std::max(0, slotOf(middle.gameObject().name()));
    for (const Handle<Draggable>& d : mergeModelList) d->gameObject().setLocalRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 meet = middle.gameObject().position();
    // Kept for the star feedback, which plays after the three objects have been switched off.
    mergePoint_ = meet;
    tweens().kill(first.gameObject(), false);
    tweens().kill(third.gameObject(), false);
    tweens().moveTo(first.gameObject(), meet, 0.15f);
    // Both outer objects take 0.15 s, so one completion callback serves for the whole merge.
    tweens().moveTo(third.gameObject(), meet, 0.15f).onComplete([this] { onMergeCompletion(); });
    // The three squash flat as they meet, so the vanish reads as a pop.
    for (const Handle<Draggable>& d : mergeModelList) {
        GameObject& o = d->gameObject();
        tweens().scaleTo(o, o.localScale() * glm::vec3(1.35f, 0.55f, 1.35f), 0.15f).ease(Ease::OutQuad);
    }
    showMergeFlash(flashSlot);
    // The three leave the bar and the spawn lists at once, while still animating; `mergeModelList`
    // keeps them until `onMergeCompletion` hides them.
    for (const Handle<Draggable>& d : mergeModelList) {
        std::erase(placedModelList, d);
        if (spawnObjectsManager) spawnObjectsManager->removeActive(d.get());
    }
    for (std::size_t i = 0; i < placedModelList.size(); ++i) {
        if (!placedModelList[i] || i >= placedPosList.size() || !placedPosList[i]) continue;
        tweens().moveTo(placedModelList[i]->gameObject(), placedPosList[i]->position(), 0.1f).delay(0.5f);
    }
    writeLevelRun().remaintingObjs -= static_cast<int>(rules::mergeSize);
}

void GameCore::showMergeFlash(int slot) {
    FlipBook* flash = mergeImage.get();
    if (!flash) return;
    const std::size_t s = static_cast<std::size_t>(slot);
    if (s < UiPlacedList.size() && UiPlacedList[s]) flash->screenPosition = UiPlacedList[s]->screenCenter();
    flash->play(0.033);
}

void GameCore::onMergeCompletion() {
    for (const Handle<Draggable>& d : mergeModelList) {
        if (d) d->gameObject().setActive(false);
    }
    // Read before `afterMerge` calls `multiplierSetTimer`, so the stars are paid at the value in
    // force when the objects met.
    const int stars = links::multiplierValue(multiplier.get());
    links::addStars3x(starManager.get(), stars, 0);
    if (MergeFeedback* feedback = mergeFeedback.get()) feedback->playAtWorld(mergePoint_, stars);
    mergeModelList.clear();
    isTouchDisable = false;
    // The flag is passed by value because `isHint` is cleared below, before the sequence finishes
    // waiting.
    startSequence(afterMerge(isHint));
    if (links::multiplierValue(multiplier.get()) == 2 && gameTimeManager && gameTimeManager->doShowAdbreak) {
        isTouchDisable = true;
        gameTimeManager->stopClock = true;
        // The screen may close after this component has gone, so the callback keeps a Handle and
        // tests it instead of capturing `this`.
        AdBreakScreen::show([self = Handle<GameCore>(this)] {
            if (self) self->onAdbreakScreenPop();
        });
    }
    // Cleared before `afterMerge` ends the cycle, because `onPlacementCycleCompletion` leaves the
    // hint button alone while `isHint` is set.
    isHint = false;
}

// After a hint the cycle ends at 0.1 s and the multiplier timer is set at 0.2 s; after a tap both
// happen at 0.2 s, timer first.
Task GameCore::afterMerge(bool fromHint) {
    if (fromHint) {
        co_await waitSeconds(0.1);
        onPlacementCycleCompletion();
        co_await waitSeconds(0.1);
        links::multiplierSetTimer(multiplier.get());
    } else {
        co_await waitSeconds(0.2);
        links::multiplierSetTimer(multiplier.get());
        onPlacementCycleCompletion();
    }
}

void GameCore::setHintInteractable(bool on) {
    if (hintBtn) hintBtn->interactable = on;
}

bool GameCore::hintAllowed() const {
    // Clamped first, since a negative count would turn into a huge unsigned number.
    return rules::hintAllowed(static_cast<std::size_t>(std::max(itemsCount, 0)), barKinds(placedModelList));
}

// Ends a cycle after a placement without a merge, after a merge, and after the bar is emptied.
// Touch is unlocked first so that the full-bar check below can lock it again.
void GameCore::onPlacementCycleCompletion() {
    isTouchDisable = false;
    for (std::size_t i = 0; i < placedModelList.size(); ++i) {
        if (!placedModelList[i] || i >= placedPosList.size() || !placedPosList[i]) continue;
        GameObject& o = placedModelList[i]->gameObject();
        // Snaps each object to its slot, whatever its tween or spin had reached.
        o.setPosition(placedPosList[i]->position());
        o.setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    itemsCount = static_cast<int>(placedModelList.size());
    if (links::winIfCleared(spawnObjectsManager.get(), multiplier.get(), gameTimeManager.get())) {
        setHintInteractable(false);
    }
    if (rules::barFull(static_cast<std::size_t>(itemsCount), placedPosList.size())) {
        isTouchDisable = true;
        setHintInteractable(false);
        if (gameTimeManager) {
            gameTimeManager->isOutOfBox_3x = true;
            gameTimeManager->showContinueScreen();
        }
    }
    if (!isHint) setHintInteractable(hintAllowed());
    // Must stay after the line above, which could otherwise switch the hint button back on when no
    // objects remain.
    if (levelRun().remaintingObjs <= 0) setHintInteractable(false);
    links::startTutorial(placedModelList);
}

// ---- hint walk ----------------------------------------------------------------------------

void GameCore::setObjProperties(Draggable& object) {
    setHintInteractable(false);
    stopBody(object);
    GameObject& o = object.gameObject();
    tweens().kill(o, false);
    tweens().moveTo(o, getCorrectedPos(o.position(), cameraHeight, selectionHeight), 0.05f);
    tweens().scaleTo(o, object.originalScale * 1.2f, 0.06f);
    // The 0.1 s wait outlasts both lift tweens (0.05 s and 0.06 s). `placeModel` shrinks from the
    // current scale, so the object should have reached 1.2 times its original size by then.
    startSequence(placeAfter(Handle<Draggable>(&object), 0.1));
}

Task GameCore::placeAfter(Handle<Draggable> object, double seconds) {
    co_await waitSeconds(seconds);
    // The object may have been destroyed during the wait.
    if (object) placeModel(*object, 0.5f);
}

Task GameCore::applyHint() {
    isHint = true;
    Handle<Draggable> a;
    Handle<Draggable> b;
    int toFind = 0;
    if (placedModelList.empty()) {
        if (!spawnObjectsManager || spawnObjectsManager->activeDraggablesA.empty()) co_return;
        const DraggableList& pool = spawnObjectsManager->activeDraggablesA;
        // The upper bound is exclusive, so the pool's size is a valid argument and the result is
        // always an index.
        a = pool[static_cast<std::size_t>(gameRandom().range(0, static_cast<int>(pool.size())))];
        if (!a) co_return;
        toFind = 3;
        setObjProperties(*a);
        // The first object starts its flight at 0.1 s and lands at about 0.225 s. The next one,
        // lifted at 0.15 s, is not placed until 0.25 s, after that landing.
        co_await waitSeconds(0.15);
    } else {
        // A pair in the bar needs one more object; without a pair, a random object from the bar
        // needs two.
        if (const auto pair = rules::firstPair(barKinds(placedModelList))) {
            a = placedModelList[pair->first];
            b = placedModelList[pair->second];
            toFind = 1;
        } else {
            a = placedModelList[static_cast<std::size_t>(
                gameRandom().range(0, static_cast<int>(placedModelList.size())))];
            toFind = 2;
        }
    }
    if (!a || !spawnObjectsManager) co_return;
    // Copied, because `a` may be gone by the time a later step of the walk compares kinds.
    const std::string kind = a->matchName;
    for (DraggableList* list :
         {&spawnObjectsManager->activeDraggablesA, &spawnObjectsManager->activeDraggablesB,
          &spawnObjectsManager->activeDraggablesC}) {
        if (toFind <= 0) break;
        const DraggableList snapshot = *list;  // merges edit the lists while the walk waits
        for (const Handle<Draggable>& d : snapshot) {
            // Objects in the bar stay in the spawn lists until they merge, so `a` and `b` must be
            // skipped or the walk would place them a second time.
            if (!d || !d->gameObject().activeSelf() || d->matchName != kind || d == a || d == b) continue;
            setObjProperties(*d);
            --toFind;
            // Longer than the 0.15 s above, and again each object lands (0.225 s) before the next
            // is placed (0.3 s).
            co_await waitSeconds(0.2);
        }
    }
}

// ---- ad break and emptying the bar ----------------------------------------------------------

void GameCore::onAdbreakScreenPop() {
    AdsManager::instance().showInterstitial(AdPlacements::OnAdBreak);
    isTouchDisable = false;
    // On Android the clock restarts as soon as the break screen closes; elsewhere it waits for
    // `onAdbreakInterstitialClosedEvent`.
    if (sessionState().os == "android" && gameTimeManager) {
        gameTimeManager->stopClock = false;
        gameTimeManager->doShowAdbreak = false;
    }
}

void GameCore::onAdbreakInterstitialClosedEvent() {
    // `doShowAdbreak` is still set only while a break is due, so the closing of an interstitial at
    // other times leaves the clock alone.
    if (sessionState().os == "android" || !gameTimeManager || !gameTimeManager->doShowAdbreak) return;
    gameTimeManager->stopClock = false;
    gameTimeManager->doShowAdbreak = false;
}

// Empties the bar back onto the play area: each object keeps its x, goes to z = 4 at
// `selectionHeight` and regains its original scale. They were never taken off the spawn lists, so
// they still count as left to clear.
void GameCore::clearPlacedModels() {
    for (const Handle<Draggable>& d : placedModelList) {
        if (!d) continue;
        if (Rigidbody* rb = d->body()) rb->releaseConstraints();
        GameObject& o = d->gameObject();
        tweens().moveTo(o, glm::vec3(o.position().x, selectionHeight, 4.0f), 0.25f);
        tweens().scaleTo(o, d->originalScale, 0.25f);
    }
    // Emptied before the cycle ends at 0.2 s, while the 0.25 s flights are still running; objects
    // left in the list would be snapped back to their slots.
    placedModelList.clear();
    startSequence(cycleAfter(0.2));
}

Task GameCore::cycleAfter(double seconds) {
    co_await waitSeconds(seconds);
    onPlacementCycleCompletion();
}

}  // namespace q3d

/*
 * Turns the first finger into picking up, carrying and throwing objects, one step per fixed
 * update, in MATCH_2X mode only. pickStep() casts a ray from the touch and keeps two points,
 * downMousePos and currentMousePos, whose difference becomes the throw. Whatever ends the contact,
 * be it a lifted finger, a UI press or leaving the play area, goes through release(), which throws
 * the object and tells the match manager. Picking up and releasing each start a scaling sequence
 * that runs on across frames.
 */
#include "gameplay/DragController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/MatchManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/log.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"

namespace q3d {

// Each wall is needed; with one missing no point is inside and carried objects stay put. The edges
// are exclusive: side walls at x = -5 and 5 with a wallWidth of 1 allow x between -4 and 4.
bool DragController::CheckBounds(const glm::vec3& point) const {
    if (!leftWall || !rightWall || !bottomWall || !topWall) return false;
    const float margin = static_cast<float>(wallWidth);
    return leftWall->position().x + margin < point.x && point.x < rightWall->position().x - margin &&
           bottomWall->position().z + margin < point.z && point.z < topWall->position().z - margin;
}

void DragController::fixedUpdate() {
    if (gameSettings().gamePlayMode != GamePlayMode::MATCH_2X || !isTouchEnable) return;
    pickStep();
}

void DragController::pickStep() {
    rayHitPoint = glm::vec3(0.0f);
    if (Input::touchCount() == 0) {
        release();
        return;
    }
    const Touch touch = Input::getTouch(0);
    // A press the UI took (a panel, a dialog, a button) is not on the play area.
    if (touch.claimedByUi) {
        release();
        return;
    }
    RaycastHit hit;
    if (!Physics::raycastFromScreen(touch.position, hit, dragLayerMask)) {
        release();  // the finger left the play area: as if it had lifted
        return;
    }
    rayHitPoint = hit.point;
    GameObject* hitObject = hit.gameObject();
    Draggable* hitDraggable = hitObject ? hitObject->getComponentInParent<Draggable>() : nullptr;
    if (touch.phase == TouchPhase::Began) {
        // Only a fresh press searches around the finger; a sliding one must hit an object
        // directly.
        if (!hitDraggable) hitDraggable = draggableNear(touch.position);
        if (hitDraggable) {
            pickUp(*hitDraggable);
        } else {
            selectedObject.reset();
        }
        // The throw is measured from here, so a new press must not inherit the last one's start.
        downMousePos = hit.point;
    }
    currentMousePos = hit.point;
    // A resting finger moves the start along with it, so only the movement since the last rest
    // counts: dragging far, pausing and lifting drops the object instead of flinging it.
    if (touch.phase == TouchPhase::Stationary) downMousePos = hit.point;
    if (touch.phase == TouchPhase::Ended && selectedObject) {
        // Thrown now; the release follows at the next step, when no finger is left.
        selectedObject->gameObject().setPosition(
            {currentMousePos.x, extraHeightForThrow + static_cast<float>(dragHeight), currentMousePos.z});
        if (Rigidbody* rb = selectedObject->body()) rb->setVelocity(throwVelocity());
    }
    // A press or a lift is done at this point; only a finger still down carries.
    if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Stationary) return;
    if (Draggable* carried = selectedObject.get()) {
        if (toggleWall) toggleWall->setActive(false);
        // Outside the walls the object gets no new target, while currentMousePos keeps following
        // the finger and still shapes the throw.
        if (CheckBounds(rayHitPoint)) {
            if (Rigidbody* rb = carried->body())
                rb->movePosition({currentMousePos.x, static_cast<float>(dragHeight), currentMousePos.z});
        }
        return;
    }
    if (hitDraggable) pickUp(*hitDraggable);  // a finger sliding onto an object picks it up
}

Draggable* DragController::draggableNear(const glm::vec2& screenPoint) const {
    // A share of the screen's height keeps the reach alike on different resolutions: a share of
    // 0.01 means 20 pixels on a height of 2000.
    const float slop = pickSlopShare * static_cast<float>(screen().height);
    constexpr int probes = 8;
    for (int i = 0; i < probes; ++i) {
        // Eight points on a circle, 45 degrees apart, starting to the right. The first one that
        // meets an object wins, even if another lies closer.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / probes;
        RaycastHit hit;
        const glm::vec2 p = screenPoint + slop * glm::vec2(std::cos(angle), std::sin(angle));
        if (!Physics::raycastFromScreen(p, hit, dragLayerMask) || !hit.gameObject()) continue;
        if (Draggable* d = hit.gameObject()->getComponentInParent<Draggable>()) return d;
    }
    return nullptr;
}

// Runs on each step without a usable finger, so it must cope with nothing carried; the match
// manager is told even then.
void DragController::release() {
    if (Draggable* carried = selectedObject.get()) {
        // The sequence gets its own copy of the handle, so the reset below does not take the
        // object away from it.
        startSequence(scaleSelectedObject(selectedObject, false, scaleSeconds));
        if (Rigidbody* rb = carried->body()) rb->setVelocity(throwVelocity());
    }
    if (matchManager) matchManager->Release();
    selectedObject.reset();
}

void DragController::pickUp(Draggable& object) {
    if (Rigidbody* rb = object.body()) rb->releaseConstraints();
    log::debug("Selected " + object.gameObject().name());
    selectedObject = Handle<Draggable>(&object);
    if (matchManager) matchManager->onPickedUp(object);
    startSequence(scaleSelectedObject(selectedObject, true, scaleSeconds));
}

glm::vec3 DragController::throwVelocity() const {
    // Distance times throwSpeed: 0.5 units along x at a speed of 10 gives 5 units per second along
    // x.
    return (currentMousePos - downMousePos) * static_cast<float>(throwSpeed);
}

Task DragController::scaleSelectedObject(Handle<Draggable> object, bool grow, double duration) {
    if (!object) co_return;
    const glm::vec3 start = object->originalScale;
    double t = 0.0;
    while (t < duration) {
        // Looked up again after each wait, as the object may be destroyed between two frames.
        Draggable* d = object.get();
        if (!d) co_return;
        GameObject& o = d->gameObject();
        const auto f = static_cast<float>(std::clamp(t / duration, 0.0, 1.0));
        if (grow) {
            // Growing runs evenly from the original scale: from 1 with a factor of 1.2, halfway
            // gives 1.1.
            o.setLocalScale(start + (start * scaleFactor - start) * f);
        } else {
            // Shrinking starts from the present scale, so letting go in the middle of growing
            // causes no jump. Each frame covers the share f of what is left, so the steps are not
            // even.
            const glm::vec3 current = o.localScale();
            o.setLocalScale(current + (start - current) * f);
        }
        t += engine().time().deltaTime;
        co_await nextFrame();
    }
}

}  // namespace q3d

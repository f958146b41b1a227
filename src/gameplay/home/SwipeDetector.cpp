/*
 * Follows each finger from touch to release and raises static events for horizontal drags. update
 * feeds every touch to follow, which decides once per finger whether the drag can be a swipe, then
 * lets detectSwipe test the distance and reports the drag. A finger's entry lives from Began to
 * Ended or Canceled.
 */
#include "gameplay/home/SwipeDetector.h"

#include <cmath>

#include "platform/engine/ui/UiPointerHandler.h"

#include "platform/input.h"
#include "platform/process_reset.h"
#include "platform/ui.h"

namespace q3d {
namespace {
// The events are static and outlive any detector, so a process reset has to empty their listeners
// here.
const ProcessResetJoin joinedSwipeEvents(ResetLayer::Gameplay, "SwipeDetector", [] {
    SwipeDetector::OnSwipe.clear();
    SwipeDetector::OnDrag.clear();
});
}  // namespace

const char* swipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
        case SwipeDirection::Left:
            return "Left";
        case SwipeDirection::Right:
            return "Right";
    }
    return "Unknown";
}

std::optional<SwipeDirection> SwipeDetector::directionOf(const glm::vec2& from, const glm::vec2& to,
                                                         float minDistance) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Each axis is tested alone and the limit itself is no swipe: with 20, a move of (20, 20)
    // gives none, (21, 5) gives Right.
    if (std::abs(dy) <= minDistance && std::abs(dx) <= minDistance) return std::nullopt;
    if (std::abs(dy) > std::abs(dx)) return dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    return dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
}

void SwipeDetector::update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::getTouch(i);
        if (t.phase == TouchPhase::Began) {
            fingerUpPosition = t.position;
            fingerDownPosition = t.position;
            fingers_[t.fingerId] = Finger{t.position};
        }
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // follow looks the finger up, so it must run before the entry is erased.
        if (t.phase == TouchPhase::Moved || ended) follow(t.fingerId, t.position, t.phase);
        if (ended) fingers_.erase(t.fingerId);
    }
}

void SwipeDetector::follow(int fingerId, const glm::vec2& position, TouchPhase phase) {
    const auto f = fingers_.find(fingerId);
    if (f == fingers_.end()) return;
    Finger& finger = f->second;
    if (!finger.decided) {
        const DragAxis axis = dragAxisOf(finger.start, position);
        // Still within the slop: the finger stays undecided and the next move is tested again from
        // the same start.
        if (axis == DragAxis::None) return;
        finger.decided = true;
        finger.swipes = axis == DragAxis::Horizontal && !ui::dragTakenByControl(fingerId);
    }
    if (!finger.swipes) return;
    // A cancelled touch (the window lost the focus) ends its drag without a swipe.
    if (phase == TouchPhase::Ended || (phase == TouchPhase::Moved && !detectSwipeOnlyAfterRelease)) {
        fingerDownPosition = position;
        detectSwipe();
    }
    // Comes after detectSwipe, so listeners have already handled a swipe when the released report
    // arrives; SwipeManager relies on this order.
    OnDrag.invoke(SwipeDrag{finger.start, position, phase != TouchPhase::Moved});
}

void SwipeDetector::detectSwipe() {
    const auto direction = directionOf(fingerUpPosition, fingerDownPosition, minDistanceForSwipe);
    if (!direction) return;
    OnSwipe.invoke(SwipeData{fingerDownPosition, fingerUpPosition, *direction});
    // The next swipe is measured from here. With a limit of 20 and moves tested too, a drag to 25
    // and on to 50 raises two swipes.
    fingerUpPosition = fingerDownPosition;
}

}  // namespace q3d

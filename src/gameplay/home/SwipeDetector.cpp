/*
 * Follows touches from their start point and reports swipes through the shared OnSwipe event.
 * update records the points and calls detectSwipe, which gets the direction from directionOf and
 * raises the event. The points stay in the detector between frames, so a slow drag adds up until
 * it is long enough.
 */
#include "gameplay/home/SwipeDetector.h"

#include <cmath>

#include "platform/input.h"
#include "platform/ui.h"

namespace q3d {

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
    // The limit itself is not enough: with 20, a move of exactly 20 is no swipe. From (100, 100)
    // to (130, 75), dx is 30 and dy is -25, which gives Right.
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
            // A drag that moves a control (a slider, a scroll list) is that control's, not a swipe.
            ignoredFinger_ = startsOnDragControl(t.position) ? t.fingerId : -1;
        }
        if (t.fingerId == ignoredFinger_) continue;
        if ((t.phase == TouchPhase::Moved && !detectSwipeOnlyAfterRelease) || t.phase == TouchPhase::Ended) {
            fingerDownPosition = t.position;
            detectSwipe();
        }
    }
}

bool SwipeDetector::startsOnDragControl(const glm::vec2& screenPoint) {
    Graphic* hit = ui::raycast(screenPoint);
    // The hit may be a child graphic, such as a slider's handle, so its parents are searched for
    // the control too.
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent()) {
        for (Component* c : o->getComponents<Component>()) {
            if (const auto* h = dynamic_cast<const UiPointerHandler*>(c); h && h->handlesDrag()) return true;
        }
    }
    return false;
}

void SwipeDetector::detectSwipe() {
    const auto direction = directionOf(fingerUpPosition, fingerDownPosition, minDistanceForSwipe);
    if (!direction) return;
    OnSwipe.invoke(SwipeData{fingerDownPosition, fingerUpPosition, *direction});
    // The next swipe is measured from here: in a straight drag of 10-pixel steps to 50, one fires
    // at 30 and the last 20 are not enough for another.
    fingerUpPosition = fingerDownPosition;
}

}  // namespace q3d

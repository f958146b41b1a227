#pragma once
// Turns touches into swipe directions. A swipe is a move of more than minDistanceForSwipe
// screen pixels between the point where it started and the latest point; vertical when the
// move is more vertical than horizontal, otherwise horizontal (a perfect diagonal counts as
// horizontal). A drag that begins on a control that drags (a slider, a scroll list) is
// never a swipe. With detectSwipeOnlyAfterRelease only the release is tested, so one drag
// raises at most one swipe.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace q3d {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

const char* swipeDirectionName(SwipeDirection direction);

struct SwipeData {
    glm::vec2 StartPosition{0.0f};
    glm::vec2 EndPosition{0.0f};
    SwipeDirection Direction = SwipeDirection::Left;
};

class SwipeDetector : public Component {
  public:
    // Every detector of every scene raises its swipes here.
    static inline Event<const SwipeData&> OnSwipe;

    glm::vec2 fingerDownPosition{0.0f};  // the latest touch point
    glm::vec2 fingerUpPosition{0.0f};    // where the current swipe started
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20.0f;

    // The direction of a move from `from` to `to`, or none when it is no swipe.
    static std::optional<SwipeDirection> directionOf(const glm::vec2& from, const glm::vec2& to,
                                                     float minDistance);

    void update() override;

  private:
    static bool startsOnDragControl(const glm::vec2& screenPoint);
    void detectSwipe();
    int ignoredFinger_ = -1;
};

}  // namespace q3d

#pragma once
// Turns touches into swipe directions. A swipe is a move of more than minDistanceForSwipe
// screen pixels between the point where it started and the latest point; vertical when the
// move is more vertical than horizontal, otherwise horizontal (a perfect diagonal counts as
// horizontal). Only a drag whose first clear direction (the UI's gesture rule, see
// platform/engine/ui/UiPointerHandler.h) is horizontal and that no control took (a slider, a
// horizontal list) is tested: a drag that starts vertical belongs to the scroll list under it,
// or to nobody. With detectSwipeOnlyAfterRelease only the release is tested, so one drag
// raises at most one swipe. While such a drag goes on, OnDrag reports it, so the pager's page
// can follow the finger.
#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/input.h"

namespace q3d {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

const char* swipeDirectionName(SwipeDirection direction);

struct SwipeData {
    glm::vec2 StartPosition{0.0f};
    glm::vec2 EndPosition{0.0f};
    SwipeDirection Direction = SwipeDirection::Left;
};

// A horizontal drag that may become a swipe, as it goes (screen points).
struct SwipeDrag {
    glm::vec2 StartPosition{0.0f};
    glm::vec2 Position{0.0f};
    bool Released = false;  // the last report: the finger is up (any swipe was raised before it)
};

class SwipeDetector : public Component {
  public:
    // Every detector of every scene raises its swipes and drags here.
    static inline Event<const SwipeData&> OnSwipe;
    static inline Event<const SwipeDrag&> OnDrag;

    glm::vec2 fingerDownPosition{0.0f};  // the latest touch point
    glm::vec2 fingerUpPosition{0.0f};    // where the current swipe started
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20.0f;

    // The direction of a move from `from` to `to`, or none when it is no swipe.
    static std::optional<SwipeDirection> directionOf(const glm::vec2& from, const glm::vec2& to,
                                                     float minDistance);

    void update() override;

  private:
    // A finger down, until its drag's owner is known and while it is the swipe's.
    struct Finger {
        glm::vec2 start{0.0f};
        bool decided = false;  // past the slop: the owner is known
        bool swipes = false;   // decided, horizontal and no control's
    };
    void follow(int fingerId, const glm::vec2& position, TouchPhase phase);
    void detectSwipe();
    std::map<int, Finger> fingers_;
};

}  // namespace q3d

#pragma once
// The state behind Input: raw events queue up as they arrive and are applied once per frame
// at the engine's frame start (see input.h for the rules), then the UI and the world's object
// handlers get the primary press.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine/input/PointerDispatcher.h"
#include "platform/input.h"

namespace q3d {

class InputSystem {
  public:
    static InputSystem& instance();

    enum class EventKind { Down, Move, Up, Cancel };
    void queue(EventKind kind, std::int64_t device, const glm::vec2& point);
    void queueKey(Key key, bool down);
    void queueWheel(const glm::vec2& delta) { wheel_ += delta; }
    void setHoverPosition(const glm::vec2& p) { hover_ = p; }
    void cancelAll();
    void reset();

    // One frame's update; the engine's frameStart calls it.
    void beginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch touch(int index) const;
    const Touch* primary() const { return touches_.empty() ? nullptr : &touches_.front(); }
    glm::vec2 pointerPosition() const;
    glm::vec2 scrollDelta() const { return scroll_; }
    bool keyHeld(Key k) const { return keysHeld_.count(k) > 0; }
    bool keyDown(Key k) const { return keysDown_.count(k) > 0; }

    bool multiTouch = true;
    LayerMask pointerMask = Layers::All & ~Layers::bit(Layers::IgnoreRaycast);
    UiRouter uiRouter;
    Input::FeedObserver feedObserver;
    Input::KeyObserver keyObserver;

  private:
    InputSystem();

    struct RawEvent {
        EventKind kind;
        std::int64_t device;
        glm::vec2 point;
    };
    struct Finger {
        std::int64_t device;
        Touch touch;
    };
    void applyEvents();
    bool apply(const RawEvent& e, std::vector<std::pair<std::int64_t, EventKind>>& applied);
    Finger* finger(std::int64_t device);
    int freeFingerId() const;
    void routeToUi(Finger& f);

    std::vector<RawEvent> queue_;
    std::vector<Finger> fingers_;     // in the order they went down
    std::vector<Touch> touches_;      // this frame's view of fingers_
    std::set<std::int64_t> ignored_;  // fingers dropped while multi-touch is off
    std::vector<std::pair<Key, bool>> keyEvents_;
    std::set<Key> keysHeld_;
    std::set<Key> keysDown_;
    glm::vec2 wheel_{0.0f};
    glm::vec2 scroll_{0.0f};
    glm::vec2 hover_{0.0f};
    PointerDispatcher world_;
};

}  // namespace q3d

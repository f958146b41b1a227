/*
 * Collects raw pointer, key and wheel input between frames and turns it into one consistent state
 * per frame. The queue methods only append or accumulate; beginFrame, run by the engine's
 * frameStart, drops finished fingers, applies the queued events, offers each finger to the UI, and
 * then publishes the copies that touch and primary read. The first finger still down is the
 * primary one, and it drives the world's handlers unless the UI claimed it. Events that would hide
 * a phase from the frame stay queued for a later one.
 */
#include "platform/engine/input/InputSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/process_reset.h"

namespace q3d {

InputSystem& InputSystem::instance() {
    static InputSystem* input = new InputSystem();  // lives as long as the engine's hooks
    static const ProcessResetJoin joined(ResetLayer::Platform, "InputSystem", [] { input->reset(); });
    return *input;
}

InputSystem::InputSystem() {
    // The subscription captures this and is not dropped here, so it relies on the single instance
    // never being deleted.
    engine().frameStart.subscribe([this] { beginFrame(); });
}

void InputSystem::queue(EventKind kind, std::int64_t device, const glm::vec2& point) {
    // The observer sees an event on arrival, before it is known whether beginFrame will apply,
    // delay or ignore it.
    if (feedObserver) {
        TouchPhase phase = TouchPhase::Moved;
        if (kind == EventKind::Down) phase = TouchPhase::Began;
        if (kind == EventKind::Up) phase = TouchPhase::Ended;
        if (kind == EventKind::Cancel) phase = TouchPhase::Canceled;
        feedObserver(phase, device, point);
    }
    queue_.push_back({kind, device, point});
}

void InputSystem::queueKey(Key key, bool down) {
    if (keyObserver) keyObserver(key, down);
    keyEvents_.emplace_back(key, down);
}

// Nothing is released at once: the cancels and key releases take effect in the next beginFrame.
// Since queue and queueKey only append to the queues, fingers_ and keysHeld_ stay unchanged while
// these loops walk them.
void InputSystem::cancelAll() {
    for (const Finger& f : fingers_) queue(EventKind::Cancel, f.device, f.touch.position);
    for (Key k : keysHeld_) queueKey(k, false);
}

void InputSystem::reset() {
    queue_.clear();
    fingers_.clear();
    touches_.clear();
    ignored_.clear();
    keyEvents_.clear();
    keysHeld_.clear();
    keysDown_.clear();
    wheel_ = scroll_ = hover_ = glm::vec2(0.0f);
    multiTouch = true;
    pointerMask = Layers::All & ~Layers::bit(Layers::IgnoreRaycast);
    uiRouter = nullptr;
    feedObserver = nullptr;
    keyObserver = nullptr;
    world_.reset();
}

InputSystem::Finger* InputSystem::finger(std::int64_t device) {
    for (Finger& f : fingers_) {
        if (f.device == device) return &f;
    }
    return nullptr;
}

// Picks the lowest id not in use, so with 0 and 2 down the next finger gets 1.
int InputSystem::freeFingerId() const {
    for (int id = 0;; ++id) {
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
    }
}

Touch InputSystem::touch(int index) const {
    return index >= 0 && index < touchCount() ? touches_[static_cast<std::size_t>(index)] : Touch{};
}

glm::vec2 InputSystem::pointerPosition() const {
    return touches_.empty() ? hover_ : touches_.front().position;
}

// Applies one event unless its finger already changed kind this frame (a down, a run of
// moves, or an up per frame), so every phase is seen for at least one frame.
bool InputSystem::apply(const RawEvent& e, std::vector<std::pair<std::int64_t, EventKind>>& applied) {
    auto previous =
        std::find_if(applied.begin(), applied.end(), [&](const auto& a) { return a.first == e.device; });
    // Only a move after a move may join the same frame. False tells applyEvents to keep the event
    // for the next frame.
    if (previous != applied.end() && !(previous->second == EventKind::Move && e.kind == EventKind::Move))
        return false;
    // An ignored finger stays ignored until its own up or cancel, even if the other finger lifts
    // first. Returning true uses the event up without noting it in applied.
    if (ignored_.count(e.device)) {
        if (e.kind == EventKind::Up || e.kind == EventKind::Cancel) ignored_.erase(e.device);
        return true;
    }
    Finger* f = finger(e.device);
    switch (e.kind) {
        case EventKind::Down:
            if (f) return true;  // a repeated down of a finger that is down: nothing new
            if (!multiTouch && !fingers_.empty()) {
                ignored_.insert(e.device);
                return true;
            }
            fingers_.push_back(
                {e.device, Touch{freeFingerId(), e.point, glm::vec2(0.0f), TouchPhase::Began, false}});
            break;
        case EventKind::Move:
            if (!f) return true;
            // The phase is left alone here: beginFrame compares positions afterwards, so a move
            // back to the same point still counts as Stationary.
            f->touch.position = e.point;
            break;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!f) return true;
            if (e.kind == EventKind::Up) f->touch.position = e.point;  // a cancel stays where it was
            f->touch.phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
    }
    applied.emplace_back(e.device, e.kind);
    return true;
}

void InputSystem::applyEvents() {
    std::vector<std::pair<std::int64_t, EventKind>> applied;
    std::set<std::int64_t> deferred;  // keeps each finger's events in order
    std::vector<RawEvent> later;
    // Once one event of a finger is put off, its later ones must wait too, while other fingers
    // carry on. A down, move and up that arrive together take three frames: Began, then the move,
    // then Ended.
    for (const RawEvent& e : queue_) {
        if (deferred.count(e.device) || !apply(e, applied)) {
            deferred.insert(e.device);
            later.push_back(e);
        }
    }
    queue_ = std::move(later);
}

void InputSystem::routeToUi(Finger& f) {
    Touch& t = f.touch;
    if (!uiRouter) return;
    const glm::vec2 p = t.position;
    switch (t.phase) {
        case TouchPhase::Began:
            // The router's answer to the down decides the whole press; later phases reach the UI
            // only if it claimed this one.
            t.claimedByUi = uiRouter(PointerEvent{t.fingerId, PointerPhase::Down, p});
            break;
        case TouchPhase::Moved:
            if (t.claimedByUi) uiRouter(PointerEvent{t.fingerId, PointerPhase::Move, p});
            break;
        case TouchPhase::Ended:
            if (t.claimedByUi) uiRouter(PointerEvent{t.fingerId, PointerPhase::Up, p});
            break;
        case TouchPhase::Canceled:
            if (t.claimedByUi) uiRouter(PointerEvent{t.fingerId, PointerPhase::Cancel, p});
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void InputSystem::beginFrame() {
    // Fingers that ended last frame are gone; the rest rest unless an event moves them.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    std::vector<glm::vec2> before;
    for (Finger& f : fingers_) {
        // Positions are saved before the events run. applyEvents only appends to fingers_, so
        // index i still means the same finger afterwards, and new fingers lie past the end of
        // before and keep their Began phase and zero delta.
        before.push_back(f.touch.position);
        f.touch.phase = TouchPhase::Stationary;
    }
    applyEvents();
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Touch& t = fingers_[i].touch;
        if (i < before.size()) {
            t.deltaPosition = t.position - before[i];
            if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f))
                t.phase = TouchPhase::Moved;
        }
    }

    keysDown_.clear();
    for (const auto& [key, down] : keyEvents_) {
        if (down) {
            // Only the change from up to down counts, so key repeats are not new presses. A key
            // pressed and released within one frame is in keysDown_ but no longer in keysHeld_.
            if (keysHeld_.insert(key).second) keysDown_.insert(key);
        } else {
            keysHeld_.erase(key);
        }
    }
    keyEvents_.clear();
    scroll_ = std::exchange(wheel_, glm::vec2(0.0f));

    // Routing has to come before the copy, because it sets claimedByUi, which the copies in
    // touches_ carry to primary.
    for (Finger& f : fingers_) routeToUi(f);
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
    // Keeps the last touch position, so pointerPosition stays there after the finger lifts.
    if (!touches_.empty()) hover_ = touches_.front().position;

    // The world sees the primary press only when the UI left it alone.
    if (const Touch* p = primary(); p && !p->claimedByUi) {
        world_.update(*p, pointerMask);
    } else {
        // A lifted finger stays in touches_ for its final frame, so an unclaimed press gets its
        // Ended or Canceled update before this runs.
        world_.reset();
    }
}

}  // namespace q3d

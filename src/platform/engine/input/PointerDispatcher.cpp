/*
 * Turns the phases of one touch into mouse-style calls on the object under it. The state between
 * frames is two handles: pressed_, fixed when the touch begins, and over_, which follows what the
 * picker finds. Drag and up go to the pressed object wherever the pointer is, while enter, over
 * and exit follow over_.
 */
#include "platform/engine/input/PointerDispatcher.h"

#include "platform/engine/Dispatch.h"

namespace q3d {
namespace {
template <class Fn>
void send(const Handle<GameObject>& target, Fn fn) {
    // The handle is looked up again for every message, so sending stops once it yields null, even
    // if an earlier handler caused that.
    if (GameObject* o = target.get()) sendToHandlers<PointerHandler>(*o, fn);
}
PointerDispatcher::Picker& installedPicker() {
    static PointerDispatcher::Picker picker;  // kept by a process reset: installed by physics
    return picker;
}
}  // namespace

void PointerDispatcher::setPicker(Picker picker) { installedPicker() = std::move(picker); }

GameObject* PointerDispatcher::pick(const glm::vec2& screenPoint, LayerMask mask) {
    const Picker& picker = installedPicker();
    // An empty picker counts as none installed, so setPicker with an empty function turns picking
    // off.
    return picker ? picker(screenPoint, mask) : nullptr;
}

void PointerDispatcher::reset() {
    pressed_.reset();
    over_.reset();
}

void PointerDispatcher::update(const Touch& primary, LayerMask mask) {
    switch (primary.phase) {
        case TouchPhase::Began: {
            const Handle<GameObject> hit = pick(primary.position, mask);
            pressed_ = hit;
            over_ = hit;
            send(hit, [](PointerHandler& h) { h.onMouseDown(); });
            send(hit, [](PointerHandler& h) { h.onMouseEnter(); });
            send(hit, [](PointerHandler& h) { h.onMouseOver(); });
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // Objects move under a resting finger too (a lifted object rises), so pick every frame.
            const Handle<GameObject> hit = pick(primary.position, mask);
            if (!(hit == over_)) {
                const Handle<GameObject> left = over_;
                // over_ is updated before the messages go out, so handlers run with the new state
                // already stored.
                over_ = hit;
                send(left, [](PointerHandler& h) { h.onMouseExit(); });
                send(hit, [](PointerHandler& h) { h.onMouseEnter(); });
            }
            send(over_, [](PointerHandler& h) { h.onMouseOver(); });
            // Sent every frame of the press, also when the finger rests or has left the object.
            send(pressed_, [](PointerHandler& h) { h.onMouseDrag(); });
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            // The copy keeps the target for the messages below, since reset clears pressed_ before
            // any handler runs.
            const Handle<GameObject> pressed = pressed_;
            reset();
            // The pointer goes away with the finger: no exit, only the end of the press.
            send(pressed, [](PointerHandler& h) { h.onMouseUp(); });
            // A click needs a real release over the object that was pressed. The pick runs after
            // onMouseUp, so it sees whatever that handler changed; a canceled press gets onMouseUp
            // only.
            if (primary.phase == TouchPhase::Ended && pressed &&
                pick(primary.position, mask) == pressed.get()) {
                send(pressed, [](PointerHandler& h) { h.onMouseUpAsButton(); });
            }
            break;
        }
    }
}

}  // namespace q3d

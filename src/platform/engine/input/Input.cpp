/*
 * Forwards the static Input interface to the single InputSystem. Touch, mouse and key feeds go
 * into its queues and take effect at the next frame start, so the queries for touches, buttons and
 * keys keep the same answer for a whole frame. The mouse is fed in as an extra finger, and the
 * button queries in turn read the primary touch, so touch and mouse share one path.
 */
#include "platform/input.h"

#include "platform/engine/input/InputSystem.h"

namespace q3d {
namespace {
// The mouse is one more finger, with an id no touch device uses.
constexpr std::int64_t kMouseDevice = -0x4D4F555345;

InputSystem& sys() { return InputSystem::instance(); }

// True when the primary touch is in one of the given phases, and false when there is no touch.
bool primaryIn(std::initializer_list<TouchPhase> phases) {
    const Touch* p = sys().primary();
    if (!p) return false;
    for (TouchPhase ph : phases) {
        if (p->phase == ph) return true;
    }
    return false;
}
}  // namespace

int Input::touchCount() { return sys().touchCount(); }
// An index outside 0 to touchCount() - 1 gives a default Touch.
Touch Input::getTouch(int index) { return sys().touch(index); }
bool Input::multiTouchEnabled() { return sys().multiTouch; }
// Takes effect on later presses: fingers already down stay down when this is turned off.
void Input::setMultiTouchEnabled(bool on) { sys().multiTouch = on; }

bool Input::getMouseButton(int button) {
    // The frame of the press counts as held too, while the frame of the release does not. Buttons
    // other than 0 are never reported.
    return button == 0 && primaryIn({TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary});
}
bool Input::getMouseButtonDown(int button) { return button == 0 && primaryIn({TouchPhase::Began}); }
bool Input::getMouseButtonUp(int button) {
    return button == 0 && primaryIn({TouchPhase::Ended, TouchPhase::Canceled});
}
glm::vec2 Input::mousePosition() { return sys().pointerPosition(); }
glm::vec2 Input::scrollDelta() { return sys().scrollDelta(); }

bool Input::getKeyDown(Key key) { return sys().keyDown(key); }
bool Input::getKey(Key key) { return sys().keyHeld(key); }

LayerMask Input::pointerLayerMask() { return sys().pointerMask; }
void Input::setPointerLayerMask(LayerMask mask) { sys().pointerMask = mask; }
void Input::setUiRouter(UiRouter router) { sys().uiRouter = std::move(router); }

void Input::touchDown(std::int64_t f, const glm::vec2& p) { sys().queue(InputSystem::EventKind::Down, f, p); }
void Input::touchMove(std::int64_t f, const glm::vec2& p) { sys().queue(InputSystem::EventKind::Move, f, p); }
void Input::touchUp(std::int64_t f, const glm::vec2& p) { sys().queue(InputSystem::EventKind::Up, f, p); }
// The zero point does not move the touch, which keeps its last position, but a feed observer does
// receive it.
void Input::touchCancel(std::int64_t f) { sys().queue(InputSystem::EventKind::Cancel, f, glm::vec2(0.0f)); }

void Input::mouseDown(const glm::vec2& p) { touchDown(kMouseDevice, p); }
void Input::mouseMove(const glm::vec2& p) {
    // Hover is set at once rather than queued, so mousePosition() follows the mouse between frames
    // while no touch is active.
    sys().setHoverPosition(p);
    touchMove(kMouseDevice, p);  // ignored unless the button is held
}
void Input::mouseUp(const glm::vec2& p) { touchUp(kMouseDevice, p); }
void Input::mouseWheel(const glm::vec2& delta) { sys().queueWheel(delta); }
void Input::keyDown(Key key) { sys().queueKey(key, true); }
void Input::keyUp(Key key) { sys().queueKey(key, false); }
void Input::cancelAll() { sys().cancelAll(); }
// Also drops the UI router and both observers, so they have to be set again afterwards.
void Input::reset() { sys().reset(); }
void Input::setFeedObserver(FeedObserver observer) { sys().feedObserver = std::move(observer); }
void Input::setKeyObserver(KeyObserver observer) { sys().keyObserver = std::move(observer); }

}  // namespace q3d

/*
 * Turns scripted gestures into raw Input events, with finger 0 fed as device finger 7000. Gestures
 * queue all their steps and return at once, so frames must run before the game sees them.
 */
#include "platform/headless/TouchDriver.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/log.h"

namespace q3d {

// Input's state is shared, so this also drops a router or observer set earlier; install those
// after creating the driver.
TouchDriver::TouchDriver() { Input::reset(); }

void TouchDriver::touchDown(const glm::vec2& p, int finger) { Input::touchDown(kFingerBase + finger, p); }
void TouchDriver::touchMove(const glm::vec2& p, int finger) { Input::touchMove(kFingerBase + finger, p); }
void TouchDriver::touchUp(const glm::vec2& p, int finger) { Input::touchUp(kFingerBase + finger, p); }

glm::vec2 TouchDriver::screenPointOf(const GameObject& o) {
    const Camera* cam = Camera::main();
    if (!cam) {
        log::system("TouchDriver: no main camera to find an object's screen point");
        // Without a camera, a tap still goes out, at the bottom left corner.
        return glm::vec2(0.0f);
    }
    return glm::vec2(cam->worldToScreenPoint(o.position()));
}

void TouchDriver::tap(const GameObject& o) {
    const glm::vec2 p = screenPointOf(o);
    touchDown(p);
    touchUp(p);
}

void TouchDriver::pressAndRelease(const GameObject& pressOn, const glm::vec2& releaseAt) {
    touchDown(screenPointOf(pressOn));
    touchMove(releaseAt);
    touchUp(releaseAt);
}

void TouchDriver::pressBack() {
    Input::keyDown(Key::Escape);
    Input::keyUp(Key::Escape);
}

}  // namespace q3d

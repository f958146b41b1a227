#pragma once
// Where scripted input (the --script player) enters the game. A windowed run posts it to the
// window's event queue, so it takes the path of the device's own touches and keys; a headless
// run has no window and hands it to Input converted as the window converts touches. Points
// are fractions of the window (0..1 each way, origin top left), as touch screens report them.
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace q3d {

class InputFeed {
  public:
    virtual ~InputFeed() = default;
    virtual void touchDown(int finger, const glm::vec2& windowFraction) = 0;
    virtual void touchMove(int finger, const glm::vec2& windowFraction) = 0;
    virtual void touchUp(int finger, const glm::vec2& windowFraction) = 0;
    virtual void backKey() = 0;  // pressed and released
    // Typed UTF-8, as a keyboard's text input delivers it to the focused text field.
    virtual void text(const std::string& utf8) = 0;
};

// The open window's event queue (platform/sdl).
std::unique_ptr<InputFeed> makeWindowInputFeed();
// Input itself, for runs without a window (platform/headless).
std::unique_ptr<InputFeed> makeDirectInputFeed();

}  // namespace q3d

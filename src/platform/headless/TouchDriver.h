#pragma once
// Scripted touches for tests and headless runs. Events queue up and the engine applies them
// frame by frame (input.h): a tap shows Began in one frame and Ended in the next, so run at
// least as many frames as the script has steps (down, each move, up).
#include <glm/glm.hpp>

#include "platform/input.h"

namespace q3d {

class GameObject;

class TouchDriver {
  public:
    // Starts from clean input state (no fingers, keys, router).
    TouchDriver();

    void touchDown(const glm::vec2& screenPoint, int finger = 0);
    void touchMove(const glm::vec2& screenPoint, int finger = 0);
    void touchUp(const glm::vec2& screenPoint, int finger = 0);

    // Where the main camera shows the object's origin (pixels, origin bottom left).
    static glm::vec2 screenPointOf(const GameObject& o);
    // Down and up on the object.
    void tap(const GameObject& o);
    // Down on the object, a move to the point, up there.
    void pressAndRelease(const GameObject& pressOn, const glm::vec2& releaseAt);
    // The back key (Escape), pressed and released.
    void pressBack();

  private:
    static constexpr std::int64_t kFingerBase = 7000;  // device ids of the scripted fingers
};

}  // namespace q3d

#pragma once
// Sends the primary press to the PointerHandler components of the object under it, found by
// a ray from the main camera each frame.
#include "platform/engine/GameObject.h"
#include "platform/input.h"

namespace q3d {

class PointerDispatcher {
  public:
    void update(const Touch& primary, LayerMask mask);
    // The press went to the UI or vanished: forget it without sending anything.
    void reset();

  private:
    static GameObject* pick(const glm::vec2& screenPoint, LayerMask mask);

    Handle<GameObject> pressed_;
    Handle<GameObject> over_;
};

}  // namespace q3d

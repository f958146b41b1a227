#pragma once
// Sends the primary press to the PointerHandler components of the object under it, found each
// frame by the picker the physics world installs (a ray from the main camera) when it starts.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/input.h"

namespace q3d {

class PointerDispatcher {
  public:
    // The object under a screen point (pixels, origin bottom left) on a layer in the mask, or null.
    using Picker = std::function<GameObject*(const glm::vec2& screenPoint, LayerMask mask)>;
    // Until one is installed nothing is under the pointer (no world, no colliders).
    static void setPicker(Picker picker);

    void update(const Touch& primary, LayerMask mask);
    // The press went to the UI or vanished: forget it without sending anything.
    void reset();

  private:
    static GameObject* pick(const glm::vec2& screenPoint, LayerMask mask);

    Handle<GameObject> pressed_;
    Handle<GameObject> over_;
};

}  // namespace q3d

#pragma once
// The entrance of a screen or panel: trigger() slides the object from `offset` (local units
// from where it was designed) back to its designed place; reset() cancels that and parks
// it at the offset again, ready for the next entrance. The designed place is read the
// first time either is called. Other entrances derive from it.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ease.h"
#include "platform/engine/TweenManager.h"

namespace q3d {

class ScreenTransitionEffect : public Component {
  public:
    glm::vec3 offset{0.0f, -200.0f, 0.0f};
    float duration = 0.3f;  // seconds
    Ease ease = Ease::OutQuad;

    virtual void trigger();
    virtual void reset();

  private:
    void captureRest();
    bool captured_ = false;
    glm::vec3 rest_{0.0f};
    TweenId slide_ = 0;
};

}  // namespace q3d

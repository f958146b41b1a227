#pragma once
// Plays the ScreenTransitionEffect on the same object whenever the object is shown, and
// puts it back to its starting state whenever the object is hidden.
#include "platform/engine/Component.h"

namespace q3d {

class TransitionHelper : public Component {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace q3d

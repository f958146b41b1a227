#pragma once
// Keeps its element stretched over the parent minus the screen's safe-area insets (what a
// banner or a notch covers, platform/engine/Screen.h), so everything under it stays visible.
// Follows the insets every frame; put it on a full-screen root (a HUD, the screen stack).
#include "platform/engine/Component.h"

namespace q3d {

class SafeArea : public Component {
  public:
    void awake() override { fit(); }
    void lateUpdate() override { fit(); }
    // Applies the current insets now (also done every frame).
    void fit();
};

}  // namespace q3d

#pragma once
// On each item of the home page's collection animations: when an item arrives it tells the
// star chest, which counts one step up. Items under "StarAnimations" step the star count,
// the others the diamond count.
#include "platform/engine/Component.h"

namespace q3d {

class StarHomeCollection : public Component {
  public:
    static constexpr const char* starAnimationsName = "StarAnimations";
    void updateStarChestText();
};

}  // namespace q3d

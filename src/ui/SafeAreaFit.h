#pragma once
// Keeps an element stretched over the screen clear of what covers the screen's edges (an ad
// banner): each time it shows, its lower and upper edges stop where the safe area does.
#include "platform/engine/Component.h"

namespace q3d {

class SafeAreaFit : public Component {
  public:
    void onEnable() override;
};

}  // namespace q3d

#pragma once
// A collection animation of the home page: each time its object is switched on, its child
// items fly one after another from `from` to `to` (both UI elements) and vanish on arrival;
// an item with a StarHomeCollection tells the star chest when it arrives.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class CollectionFlight : public Component {
  public:
    Handle<GameObject> from, to;
    float flightSeconds = 0.6f;
    float gapSeconds = 0.12f;  // between two items' starts

    void onEnable() override;
    void onDisable() override;
};

}  // namespace q3d

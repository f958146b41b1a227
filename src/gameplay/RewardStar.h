#pragma once
// One flying star: when launched it flies from its start point to the star counter and
// counts itself there (StarManager::updateStarText), once per flight.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace q3d {

class RewardStar : public Component {
  public:
    glm::vec3 startPos{0.0f};  // local positions under the star display
    glm::vec3 endPos{0.0f};
    float flightSeconds = 0.5f;

    // Activates the star and starts its flight; a star still in flight first lands (and
    // counts) so no award is lost when stars are reused quickly.
    void launch();
    // Called once on arrival.
    void updateText();
};

}  // namespace q3d

#pragma once
// One spawnable object of the catalogue. Objects are grouped and matched by `matchName`;
// in the triple mode its own touch handlers feed the slot bar (GameCore).
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace q3d {

class Draggable : public Component, public PointerHandler {
  public:
    std::string matchName;
    glm::vec3 originalScale{1.0f};     // captured in awake
    glm::vec3 originalRotation{0.0f};  // rest rotation (Euler degrees); z of exactly ±180 becomes ±178
    bool isLocked = false;

    Draggable() = default;
    Draggable(std::string name, const glm::vec3& rotation)
        : matchName(std::move(name)), originalRotation(rotation) {}

    // The rotation a designed rest rotation is kept as: a z of exactly ±180 becomes ±178.
    static glm::vec3 restRotation(glm::vec3 designed);

    Rigidbody* body() const;
    Outline* outline() const;
    // Freezes the body completely and zeroes its velocities.
    void freeze();

    void awake() override;
    void onDisable() override;  // the world rotation goes back to originalRotation

    // Triple mode only: while held over the object every frame, when the held pointer leaves
    // it, and when a press that began on it ends.
    void onMouseOver() override;
    void onMouseExit() override;
    void onMouseUp() override;
};

}  // namespace q3d

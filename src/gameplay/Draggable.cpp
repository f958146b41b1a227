/*
 * Forwards pointer events on an object to `GameCore` while the triple mode is selected, and keeps
 * the scale and rest rotation the object is returned to.
 */
#include "gameplay/Draggable.h"

#include "gameplay/GameCore.h"
#include "platform/engine/GameObject.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"

namespace q3d {
namespace {

// Looked up on each event, so a mode change needs no update of the objects themselves.
bool handlersActive() { return gameSettings().gamePlayMode == GamePlayMode::MATCH_3X; }

}  // namespace

Rigidbody* Draggable::body() const { return gameObject().getComponent<Rigidbody>(); }

Outline* Draggable::outline() const { return gameObject().getComponent<Outline>(); }

// Does nothing for an object without a Rigidbody. The constraints stay on until
// `releaseConstraints` is called, as `GameCore::deselectSelectedObj` does.
void Draggable::freeze() {
    if (Rigidbody* rb = body()) {
        rb->freezeAll();
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
    }
}

glm::vec3 Draggable::restRotation(glm::vec3 designed) {
    // A z of exactly ±180 flips the Euler decomposition; 178 keeps the rest pose stable.
    if (designed.z == 180.0f) designed.z = 178.0f;
    if (designed.z == -180.0f) designed.z = -178.0f;
    return designed;
}

void Draggable::awake() {
    originalScale = gameObject().localScale();
    // Normalised again here because `originalRotation` is public and the constructor stores it as
    // given.
    originalRotation = restRotation(originalRotation);
}

void Draggable::onDisable() { gameObject().setEulerAngles(originalRotation); }

void Draggable::onMouseOver() {
    if (handlersActive() && GameCore::instance) GameCore::instance->onMouseEnter(*this);
}

void Draggable::onMouseExit() {
    if (handlersActive() && GameCore::instance) GameCore::instance->onMouseExit(*this);
}

void Draggable::onMouseUp() {
    if (handlersActive() && GameCore::instance) GameCore::instance->onMouseUp();
}

}  // namespace q3d

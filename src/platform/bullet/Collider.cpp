/*
 * Keeps a collider's shape, centre and trigger flag and tells PhysicsWorld about a change only
 * while the collider is active and enabled; edits made before that are picked up when onEnable
 * reports it.
 */
#include "platform/bullet/PhysicsWorld.h"
#include "platform/engine/GameObject.h"

namespace q3d {

Collider::Collider(CollisionShape shape, bool isTrigger) : shape_(std::move(shape)), isTrigger_(isTrigger) {}

void Collider::setShape(CollisionShape shape) {
    shape_ = std::move(shape);
    if (isActiveAndEnabled()) PhysicsWorld::instance().colliderChanged(*this);
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    if (isActiveAndEnabled()) PhysicsWorld::instance().colliderChanged(*this);
}

void Collider::setTrigger(bool on) {
    if (on == isTrigger_) return;
    // Sent while the old flag still holds, so the entry of the old role is gone before the new
    // role is announced.
    if (isActiveAndEnabled()) PhysicsWorld::instance().colliderLeaving(*this);
    isTrigger_ = on;
    if (isActiveAndEnabled()) PhysicsWorld::instance().colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponent<Rigidbody>(); }

void Collider::onEnable() { PhysicsWorld::instance().colliderChanged(*this); }

void Collider::onDisable() { PhysicsWorld::instance().colliderLeaving(*this); }

}  // namespace q3d

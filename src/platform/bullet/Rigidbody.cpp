/*
 * Keeps a Rigidbody's settings and forwards its motion calls to the Bullet body that PhysicsWorld
 * holds for it. Each setter writes its field first and then hands the whole component to
 * applySettings() through settingsChanged(). Motion calls look the body up again each time through
 * bodyOf(), which finishes pending rebuilds first, so no body pointer outlives a call. While the
 * component is inactive or has no body, reads give zero or false and motion writes are dropped,
 * but settings stay in the fields.
 */
#include "platform/bullet/PhysicsWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {
namespace {
btRigidBody* bodyOf(const Rigidbody& rb) {
    return rb.isActiveAndEnabled() ? PhysicsWorld::instance().bodyOf(rb) : nullptr;
}
}  // namespace

void Rigidbody::setMass(float kg) {
    mass_ = kg;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void Rigidbody::setKinematic(bool on) {
    isKinematic_ = on;
    settingsChanged();
}

void Rigidbody::setDrag(float d) {
    drag_ = d;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    settingsChanged();
}

void Rigidbody::settingsChanged() {
    if (isActiveAndEnabled()) PhysicsWorld::instance().applySettings(*this);
}

void Rigidbody::followObject() {
    if (!isActiveAndEnabled()) return;
    if (PhysicsEntry* e = PhysicsWorld::instance().entryOf(*this)) PhysicsWorld::instance().teleport(*e);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    followObject();  // released, the body starts from where a tween may have carried it
    settingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* b = bodyOf(*this);
    return b ? toGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (btRigidBody* b = bodyOf(*this)) {
        // Scaled per axis by the body's linear factor: with a factor of (1, 0, 1), a velocity of
        // (1, 2, 3) is set as (1, 0, 3).
        b->setLinearVelocity(toBt(v) * b->getLinearFactor());
        // Bullet does not move a sleeping body, so a non-zero velocity has to wake it; setting
        // zero lets it sleep on.
        if (glm::dot(v, v) > 0.0f) b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = bodyOf(*this);
    return b ? toGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* b = bodyOf(*this)) {
        b->setAngularVelocity(toBt(w) * b->getAngularFactor());
        if (glm::dot(w, w) > 0.0f) b->activate(true);
    }
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = bodyOf(*this);
    if (!b) return;
    // Bullet stores the inverse mass, which is 0 for static and kinematic bodies; m is then 0 too,
    // instead of a division by zero.
    const btScalar m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass later, so multiplying by it here cancels out: an
            // acceleration of 3 on a 2 kg body goes in as a force of 6.
            b->applyCentralForce(toBt(force) * m);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(toBt(force) * m);
            break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = bodyOf(*this);
    if (!b) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            b->applyTorque(toBt(torque));
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(toBt(torque));
            break;
    }
    b->activate(true);
}

void Rigidbody::resetInertiaTensor() { settingsChanged(); }

void Rigidbody::movePosition(const glm::vec3& worldPosition) {
    // The object is moved before the body is told to follow it, and it moves even when the
    // component is inactive.
    gameObject().setPosition(worldPosition);
    followObject();
}

void Rigidbody::moveRotation(const glm::quat& worldRotation) {
    gameObject().setRotation(worldRotation);
    followObject();
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = bodyOf(*this);
    return b && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bodyOf(*this)) b->activate(true);
}

// Enabling and disabling send the same notice, since the entry becomes dynamic or static by
// whether the object then has an enabled Rigidbody.
void Rigidbody::onEnable() { PhysicsWorld::instance().rigidbodyChanged(*this); }

void Rigidbody::onDisable() { PhysicsWorld::instance().rigidbodyChanged(*this); }

}  // namespace q3d

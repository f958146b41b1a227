/*
 * Gives game code plain functions over the single PhysicsWorld, which is created on first use, and
 * lets a ray hit find its object and Rigidbody through the collider it stored, or null without
 * one.
 */
#include "platform/bullet/PhysicsWorld.h"
#include "platform/engine/GameObject.h"

namespace q3d {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace Physics {

bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, bool hitTriggers) {
    return PhysicsWorld::instance().raycast(ray, hit, maxDistance, mask, hitTriggers);
}

bool raycastFromScreen(const glm::vec2& screenPoint, RaycastHit& hit, LayerMask mask) {
    const Camera* cam = Camera::main();
    // Without a main camera the answer is no hit, and `hit` keeps its old contents.
    if (!cam) return false;
    return raycast(cam->screenPointToRay(screenPoint), hit, Infinity, mask);
}

glm::vec3 gravity() { return PhysicsWorld::instance().gravity(); }

void setGravity(const glm::vec3& g) { PhysicsWorld::instance().setGravity(g); }

void ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The sense is turned round because the world stores which layers collide.
    PhysicsWorld::instance().setLayerCollision(layerA, layerB, !ignore);
}

bool layerCollisionIgnored(int layerA, int layerB) {
    // A layer outside 0 to 31 counts as ignored, because layersCollide answers false for it.
    return !PhysicsWorld::instance().layersCollide(layerA, layerB);
}

void addPendingBodies() { PhysicsWorld::instance().buildPending(); }

void simulate(double seconds) { PhysicsWorld::instance().step(seconds); }

std::size_t colliderCount() { return PhysicsWorld::instance().colliderCount(); }

}  // namespace Physics
}  // namespace q3d

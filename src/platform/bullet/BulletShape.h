#pragma once
// Builds the Bullet shape of an object from its colliders. Compound shapes are flattened
// into one level, so a hit's child index names the collider it belongs to.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics.h"

namespace q3d {

struct BulletShape {
    std::vector<std::unique_ptr<btCollisionShape>> owned;
    btCollisionShape* root = nullptr;
    std::vector<std::size_t> partCollider;  // compound child index -> index into the colliders

    // The collider a contact or hit with this child belongs to (child -1: not a compound).
    std::size_t colliderOfPart(int child) const {
        return child >= 0 && static_cast<std::size_t>(child) < partCollider.size() ? partCollider[child] : 0;
    }
};

// `colliders` must not be empty; empty or degenerate shapes become a small sphere.
BulletShape buildBulletShape(const std::vector<const Collider*>& colliders);

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace q3d

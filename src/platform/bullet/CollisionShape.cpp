/*
 * Fills a CollisionShape for each kind of collider; `kind` tells a reader which of the other
 * fields were set, and the rest keep their defaults.
 */
#include "platform/physics.h"

namespace q3d {

CollisionShape CollisionShape::box(const glm::vec3& halfExtents) {
    CollisionShape s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    return s;
}

CollisionShape CollisionShape::sphere(float radius) {
    CollisionShape s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    return s;
}

CollisionShape CollisionShape::capsule(float radius, float height) {
    CollisionShape s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

// The points are taken by value and moved in, so a caller passing a temporary pays for no copy.
CollisionShape CollisionShape::convexHull(std::vector<glm::vec3> points) {
    CollisionShape s;
    s.kind = Kind::ConvexHull;
    s.points = std::move(points);
    return s;
}

// The height goes into planeHeight; the `height` field belongs to capsules.
CollisionShape CollisionShape::plane(float height) {
    CollisionShape s;
    s.kind = Kind::Plane;
    s.planeHeight = height;
    return s;
}

CollisionShape CollisionShape::compound(std::vector<Part> parts) {
    CollisionShape s;
    s.kind = Kind::Compound;
    s.parts = std::move(parts);
    return s;
}

}  // namespace q3d

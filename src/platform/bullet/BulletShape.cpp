/*
 * Turns a body's colliders into one Bullet shape. Nested compounds are first flattened into a list
 * of plain parts, each with its transform and collider index; every part then becomes a primitive.
 * A lone part without offset is the root itself, anything else goes into a single compound. Bullet
 * links shapes by raw pointer, so the result's owned list must live as long as its root is in use.
 */
#include "platform/bullet/BulletShape.h"

#include <algorithm>

#include "platform/log.h"

namespace q3d {
namespace {

constexpr float kMinExtent = 0.001f;
// Trimming a hull's inner points pays only for large clouds; a small point set (the catalogue's
// hulls are already reduced) is used as it is, so spawning hundreds of objects stays cheap.
constexpr std::size_t kHullPointsWorthTrimming = 64;

std::unique_ptr<btCollisionShape> makePrimitive(const CollisionShape& s) {
    switch (s.kind) {
        case CollisionShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(glm::max(s.halfExtents, glm::vec3(kMinExtent))));
        case CollisionShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case CollisionShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            // Bullet's capsule height leaves out the two caps: height 2 with radius 0.5 passes 1.
            // A height below the diameter passes 0, which makes a sphere.
            return std::make_unique<btCapsuleShape>(r, std::max(s.height - 2.0f * r, 0.0f));
        }
        case CollisionShape::Kind::ConvexHull: {
            // Fewer than four points enclose no volume, so they fall through to the small sphere
            // below.
            if (s.points.size() < 4) break;
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the bounds update for each point; recalcLocalAabb then does it
            // once and must follow the loop.
            for (const glm::vec3& p : s.points) hull->addPoint(toBt(p), false);
            hull->recalcLocalAabb();
            if (s.points.size() > kHullPointsWorthTrimming) hull->optimizeConvexHull();
            return hull;
        }
        case CollisionShape::Kind::Compound:
            break;  // nested compounds are flattened by the caller
        case CollisionShape::Kind::Plane:
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), s.planeHeight);
    }
    log::system("Physics: degenerate collision shape replaced by a small sphere");
    return std::make_unique<btSphereShape>(0.05f);
}

struct FlatPart {
    const CollisionShape* shape;
    btTransform local;
    std::size_t collider;
};

void flatten(const CollisionShape& s, const btTransform& at, std::size_t collider,
             std::vector<FlatPart>& out) {
    if (s.kind != CollisionShape::Kind::Compound) {
        out.push_back({&s, at, collider});
        return;
    }
    for (const CollisionShape::Part& p : s.parts) {
        // The parent's transform stands on the left, so a part at (0, 2, 0) in an unrotated parent
        // at (1, 0, 0) lands at (1, 2, 0). Nested parts keep the index of their outermost
        // collider.
        flatten(p.shape, at * btTransform(toBt(p.rotation), toBt(p.position)), collider, out);
    }
}

}  // namespace

BulletShape buildBulletShape(const std::vector<const Collider*>& colliders) {
    std::vector<FlatPart> parts;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Collider* c = colliders[i];
        flatten(c->shape(), btTransform(btQuaternion::getIdentity(), toBt(c->center())), i, parts);
    }
    BulletShape out;
    // A bare primitive has no place for a local transform, so a single collider centred at (0, 1,
    // 0) still needs the compound.
    const bool single = parts.size() == 1 && parts[0].local.getOrigin().length2() == 0 &&
                        parts[0].local.getRotation() == btQuaternion::getIdentity();
    if (single) {
        out.owned.push_back(makePrimitive(*parts[0].shape));
        out.root = out.owned.back().get();
        out.partCollider = {parts[0].collider};
        return out;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (const FlatPart& p : parts) {
        out.owned.push_back(makePrimitive(*p.shape));
        compound->addChildShape(p.local, out.owned.back().get());
        // Pushed in step with addChildShape, so a child's index in the compound also finds its
        // collider here.
        out.partCollider.push_back(p.collider);
    }
    // Without parts, a box clamped to the minimum extent keeps the compound from being empty.
    if (parts.empty()) {
        out.owned.push_back(makePrimitive(CollisionShape::box(glm::vec3(0.0f))));
        compound->addChildShape(btTransform::getIdentity(), out.owned.back().get());
        out.partCollider.push_back(0);
    }
    out.root = compound.get();
    out.owned.push_back(std::move(compound));
    return out;
}

}  // namespace q3d

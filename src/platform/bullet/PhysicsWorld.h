#pragma once
// The one Bullet world behind physics.h. Keeps one entry per object with solid colliders
// (dynamic when the object has an enabled Rigidbody, static otherwise) and one per trigger
// collider. Components report changes; entries are rebuilt lazily before the next step or
// query, and torn down at once when a component leaves, so Bullet never points at a
// component that is gone.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/bullet/BulletShape.h"
#include "platform/bullet/ContactIslands.h"
#include "platform/bullet/EntryTable.h"
#include "platform/bullet/TriggerTracker.h"
#include "platform/physics.h"

namespace q3d {

struct PhysicsEntry {
    Handle<GameObject> object;
    std::vector<Handle<Collider>> colliders;  // the trigger's collider, or the object's solid ones
    Handle<Rigidbody> rigidbody;              // empty for static and trigger entries
    BulletShape shape;
    std::unique_ptr<btRigidBody> body;
    bool trigger = false;
    int layer = 0;
    // The object's pose and scale as the body last saw them; a difference means the object
    // was moved by something else (a tween, a script) and the body must follow.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uint64_t seenEdits = 0;  // GameObject::poseEdits() when the body last matched its object

    Collider* colliderOfPart(int child) const { return colliders[shape.colliderOfPart(child)].get(); }
};

class PhysicsWorld {
  public:
    static PhysicsWorld& instance();

    // Component notices.
    void colliderChanged(Collider& c);  // enabled, disabled or reshaped
    void rigidbodyChanged(Rigidbody& rb);
    void colliderLeaving(Collider& c);  // disabled or destroyed: its overlaps end now
    // Applies a Rigidbody's settings (mass, gravity, constraints, damping) to its body.
    void applySettings(Rigidbody& rb);

    // The built body of a Rigidbody (pending rebuilds are done first), or null.
    btRigidBody* bodyOf(const Rigidbody& rb);
    PhysicsEntry* entryOf(const Rigidbody& rb);

    // Builds the entries of objects and triggers marked since the last build.
    void buildPending();
    // Builds pending entries and makes every body follow an object moved from outside.
    void sync();
    // For queries: a full sync unless nothing moved and nothing was added since the last one.
    void syncForQuery();
    void step(double seconds);
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, bool hitTriggers);
    void teleport(PhysicsEntry& e);

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    std::size_t colliderCount() const { return solid_.size() + triggers_.size(); }

    // A fresh Bullet world with the bodies that are left (those of objects kept across scene
    // loads) added back in order: nothing a level leaves in the broadphase, the pair cache or
    // the contact pools can change how the next level plays.
    void restartWorld();
    // Every layer collides with every layer, gravity is back to its default, and the world
    // restarts with the bodies that are left.
    void reset();

  private:
    PhysicsWorld();

    void markDirty(GameObject& o);
    void rebuildSolid(GameObject& o);
    void rebuildTrigger(Collider& c);
    void addEntry(PhysicsEntry& e, float mass);
    void addToWorld(PhysicsEntry& e);
    void removeSolid(const GameObject* o);
    void removeTrigger(const Collider* c);
    void removeEntry(PhysicsEntry& e);
    void wakeTouching(const btCollisionObject& body);
    void followObject(PhysicsEntry& e);
    void writeBack(PhysicsEntry& e);
    void reportTriggers();

    // Pools sized for the fullest level (about 550 touching pairs at most): Bullet's default of
    // 4096 contacts and 4096 pair algorithms costs 4 MB up front in every world; past the pool
    // Bullet takes from the heap, so a fuller level still plays the same.
    static btDefaultCollisionConstructionInfo pools();

    struct Bullet {
        btDefaultCollisionConfiguration config{pools()};
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        ContactIslandWorld world{&dispatcher, &broadphase, &solver, &config};
    };
    std::unique_ptr<Bullet> bullet_;
    btDiscreteDynamicsWorld* world_ = nullptr;  // bullet_->world

    EntryTable<GameObject> solid_;
    EntryTable<Collider> triggers_;
    std::vector<Handle<GameObject>> dirtyObjects_;
    std::vector<Handle<Collider>> dirtyTriggers_;
    TriggerTracker tracker_;
    std::uint64_t syncedEdits_ = ~std::uint64_t{0};  // GameObject::poseEdits() after the last sync
    glm::vec3 gravity_{0.0f};                        // set by reset()
    LayerMask collisionMatrix_[32] = {};
};

}  // namespace q3d

/*
 * Runs rigid bodies, ray casts and trigger overlaps in a Bullet world and keeps bodies and game
 * objects in agreement both ways. Component notices drop the affected entry at once and queue its
 * owner, and buildPending turns the queues into new bodies. A step goes through sync,
 * stepSimulation, writeBack and reportTriggers: object poses flow into the bodies, the results
 * flow back, then overlaps are tested at the final poses. Edit counts read from GameObject let
 * sync and the queries skip what has not changed.
 */
#include "platform/bullet/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/input/PointerDispatcher.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {
namespace {

// Bullet casts between two points, so an infinite ray still needs a finite end; the hit distance
// is computed from this length too.
constexpr float kRayLengthForInfinity = 100000.0f;
constexpr float kPositionTolerance = 1e-5f;
constexpr float kRotationTolerance = 1e-6f;
// Bullet takes mass 0 for a static body, so a Rigidbody's mass is raised to at least this to keep
// it dynamic.
constexpr float kMinMass = 1e-4f;
// Enough solver passes that a heavy fast hit does not push through a frozen body (7 is the
// least that holds) and piles stand; Bullet's default of 10 costs more and changed no level
// the bot played.
constexpr int kSolverIterations = 8;
// 0.3 s below the sleeping thresholds puts a pile to sleep: the pile settles between two taps
// instead of staying awake for the whole level, and the neighbours a tap wakes doze off again
// soon (0.5 s cost a sixth more of a late level's run).
constexpr float kSecondsToSleep = 0.3f;
constexpr int kPooledContacts = 1024;

// Compares squared lengths to spare the root: a shift of 2e-5 gives 4e-10, above 1e-10, and counts
// as moved. Also used for scales.
bool moved(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) > kPositionTolerance * kPositionTolerance;
}

// For unit quaternions the dot product is the cosine of half the angle between them, so 1e-6 lets
// turns below about 0.16 degrees pass. The absolute value is needed because q and -q are the same
// rotation.
bool turned(const glm::quat& a, const glm::quat& b) {
    return 1.0f - std::fabs(glm::dot(a, b)) > kRotationTolerance;
}

// Leaves the scale out, since a btTransform here is only rotation and position; scale goes into
// the shape's local scaling.
btTransform poseOf(const GameObject& o) { return btTransform(toBt(o.rotation()), toBt(o.position())); }

PhysicsEntry* entryOfObject(const btCollisionObject* o) {
    return static_cast<PhysicsEntry*>(o->getUserPointer());
}

// Nearest hit on the asked layers; triggers only when asked.
struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, LayerMask layers, bool triggers)
        : ClosestRayResultCallback(from, to), mask(layers), hitTriggers(triggers) {}
    // Replaces Bullet's two-way filter: only the body's group is held against the ray's mask. The
    // body's own mask is not read, so triggers, which are added with mask 0, can still be hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child index in m_triangleIndex. The base class keeps
        // the hit object but not the child; results arrive only when at least as near as the last,
        // so the part stored last belongs to the closest hit.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    LayerMask mask;
    bool hitTriggers;
    int part = -1;
};

// Bodies (with a Rigidbody) that really overlap one trigger.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* trigger, LayerMask layers)
        : self(trigger), collidesWith(layers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self) return false;
        const PhysicsEntry* e = entryOfObject(obj);
        // Static solids and other triggers are left out here, so a trigger reports only colliders
        // whose object has an enabled Rigidbody.
        if (!e || e->trigger || !e->rigidbody) return false;
        return (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & collidesWith) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap: the contact test may also report pairs that are merely
        // close. The return value carries nothing back to Bullet.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the trigger on either side. The other wrapper's m_index is its compound
        // child, or -1 for a single shape, which colliderOfPart maps to the first collider.
        // Several contact points push the same collider several times.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        if (const PhysicsEntry* e = entryOfObject(other->getCollisionObject())) {
            if (Collider* c = e->colliderOfPart(other->m_index)) found.push_back(c);
        }
        return 0;
    }
    const btCollisionObject* self;
    LayerMask collidesWith;
    std::vector<Collider*> found;
};

}  // namespace

PhysicsWorld& PhysicsWorld::instance() {
    // Never destroyed: components may still be torn down during process exit.
    static PhysicsWorld* world = new PhysicsWorld();
    // Declared after `world`, so the pointer is set before a reset can call back. A reset reuses
    // the same object, which keeps the subscriptions made in the constructor.
    static const ProcessResetJoin joined(ResetLayer::Platform, "PhysicsWorld", [] { world->reset(); });
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    gDeactivationTime = kSecondsToSleep;  // Bullet keeps this one setting process-wide
    // Must come before the subscriptions: it creates the Bullet world that the handlers use.
    reset();
    engine().physicsStep.subscribe([this](double dt) { step(dt); });
    engine().sceneUnloaded.subscribe([this] { restartWorld(); });
    PointerDispatcher::setPicker([](const glm::vec2& screenPoint, LayerMask mask) -> GameObject* {
        RaycastHit hit;
        return Physics::raycastFromScreen(screenPoint, hit, mask) ? hit.gameObject() : nullptr;
    });
}

btDefaultCollisionConstructionInfo PhysicsWorld::pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
    return info;
}

void PhysicsWorld::reset() {
    std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), Layers::All);
    gravity_ = glm::vec3(0.0f, -9.81f, 0.0f);
    // No sync has left this value, so the next query cannot take the shortcut in syncForQuery.
    syncedEdits_ = ~std::uint64_t{0};
    // Last, because the new world reads gravity_ and addToWorld reads the collision matrix.
    restartWorld();
}

void PhysicsWorld::restartWorld() {
    if (world_) {
        // Bodies outlive the world they are in, so they are taken out before it goes; each holds a
        // pointer to a proxy in the old broadphase.
        for (const auto& e : solid_) removeEntry(*e);
        for (const auto& e : triggers_) removeEntry(*e);
    }
    world_ = nullptr;
    // Freed before the new one is made, so the contact pools of two worlds never exist side by
    // side.
    bullet_.reset();
    bullet_ = std::make_unique<Bullet>();
    world_ = &bullet_->world;
    // Set before the bodies return, as Bullet hands the world's gravity to a body when it is
    // added.
    world_->setGravity(toBt(gravity_));
    world_->getSolverInfo().m_numIterations = kSolverIterations;
    // Sleeping and static bodies keep their boxes; a teleport updates its body's box itself.
    world_->setForceUpdateAllAabbs(false);
    // The same btRigidBody goes back in, with its mass, velocity and damping; only its place in
    // the world is new.
    for (const auto& e : solid_) addToWorld(*e);
    for (const auto& e : triggers_) addToWorld(*e);
}

// ---- Component notices -------------------------------------------------------------------

void PhysicsWorld::markDirty(GameObject& o) { dirtyObjects_.emplace_back(&o); }

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.isTrigger()) {
        removeTrigger(&c);
        if (c.isActiveAndEnabled()) dirtyTriggers_.emplace_back(&c);
    }
    // A collider switched between trigger and solid changes the object's solid shape too.
    removeSolid(&c.gameObject());
    markDirty(c.gameObject());
}

void PhysicsWorld::colliderLeaving(Collider& c) {
    tracker_.forget(c);
    removeTrigger(&c);
    removeSolid(&c.gameObject());
    // The object's remaining solid colliders need a new entry without this one. If none remain,
    // rebuildSolid builds nothing.
    markDirty(c.gameObject());
}

void PhysicsWorld::rigidbodyChanged(Rigidbody& rb) {
    // A full rebuild, because adding, enabling or disabling a Rigidbody switches the body between
    // static and dynamic.
    removeSolid(&rb.gameObject());
    markDirty(rb.gameObject());
}

void PhysicsWorld::applySettings(Rigidbody& rb) {
    PhysicsEntry* e = entryOf(rb);
    if (!e) return;
    btRigidBody& b = *e->body;
    const float mass = std::max(rb.mass(), kMinMass);
    btVector3 inertia(0, 0, 0);
    e->shape.root->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia);
    // Recomputes the world-space inertia from the new local one; otherwise hits would turn the
    // body with the old values until Bullet next refreshed it.
    b.updateInertiaTensor();
    b.setDamping(rb.drag(), rb.angularDrag());

    if (rb.useGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(gravity_));
    } else {
        // The flag keeps the world from handing gravity back on add or setGravity.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }

    // Frozen axes get a zero factor: Bullet then neither moves them nor lets a hit push them.
    const RigidbodyConstraints c = rb.constraints();
    // Gives the factor of one axis: freezing only Y among the positions yields the linear factor
    // (1, 0, 1).
    auto free = [&](RigidbodyConstraints flag) { return hasAll(c, flag) ? 0.0f : 1.0f; };
    // Such a body is led by its object: zero factors keep hits from moving it, and writeBack
    // leaves its object alone.
    if (rb.followsTransform()) {
        b.setLinearFactor(btVector3(0, 0, 0));
        b.setAngularFactor(btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
        b.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    }
    // Forced, so a sleeping body takes up its new settings and its settling time starts over.
    b.activate(true);
}

PhysicsEntry* PhysicsWorld::entryOf(const Rigidbody& rb) {
    buildPending();
    PhysicsEntry* e = solid_.find(&rb.gameObject());
    // A disabled Rigidbody leaves its object with a static entry whose handle is empty, so the
    // comparison fails and callers get null.
    return e && e->rigidbody == &rb ? e : nullptr;
}

btRigidBody* PhysicsWorld::bodyOf(const Rigidbody& rb) {
    PhysicsEntry* e = entryOf(rb);
    return e ? e->body.get() : nullptr;
}

// ---- Building ----------------------------------------------------------------------------

void PhysicsWorld::buildPending() {
    if (dirtyObjects_.empty() && dirtyTriggers_.empty()) return;
    // The queues are emptied before any building because rebuildSolid comes back here through
    // applySettings and entryOf; that inner call must find nothing to do.
    std::vector<Handle<GameObject>> objects = std::move(dirtyObjects_);
    std::vector<Handle<Collider>> triggers = std::move(dirtyTriggers_);
    dirtyObjects_.clear();
    dirtyTriggers_.clear();
    for (const Handle<GameObject>& h : objects) {
        // Handles of destroyed objects give null and are skipped. An object still in the table is
        // skipped too, so an entry must be removed before its rebuild can happen; this also makes
        // an object queued twice build once.
        if (GameObject* o = h.get(); o && !solid_.contains(o)) rebuildSolid(*o);
    }
    for (const Handle<Collider>& h : triggers) {
        if (Collider* c = h.get(); c && !triggers_.contains(c)) rebuildTrigger(*c);
    }
}

void PhysicsWorld::addEntry(PhysicsEntry& e, float mass) {
    GameObject& o = *e.object;
    e.layer = o.layer();
    e.position = o.position();
    e.rotation = o.rotation();
    e.scale = o.lossyScale();
    e.seenEdits = GameObject::poseEdits();
    // Comes before the inertia, which is computed from the scaled shape.
    e.shape.root->setLocalScaling(toBt(e.scale));
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) e.shape.root->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.root, inertia);
    // One body has one surface material, so in a compound the first collider's friction and
    // restitution hold for all parts.
    const Collider& first = *e.colliders.front();
    info.m_friction = first.friction;
    info.m_restitution = first.restitution;
    info.m_rollingFriction = first.rollingFriction;
    info.m_spinningFriction = first.spinningFriction;
    info.m_startWorldTransform = poseOf(o);
    e.body = std::make_unique<btRigidBody>(info);
    // Entries sit behind a unique_ptr, so this address stays valid when the table moves its items.
    // Ray and overlap results find their entry through it.
    e.body->setUserPointer(&e);
    if (e.trigger) {
        e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    addToWorld(e);
}

// Bullet pairs two bodies only when each one's mask accepts the other's group. Masking the layer
// with 31 keeps the index inside the matrix, so layer 33 would read row 1.
void PhysicsWorld::addToWorld(PhysicsEntry& e) {
    const int group = static_cast<int>(Layers::bit(e.layer));
    // Triggers make no broadphase pairs at all; their overlaps are asked for after a step.
    const int mask = e.trigger ? 0 : static_cast<int>(collisionMatrix_[e.layer & 31]);
    world_->addRigidBody(e.body.get(), group, mask);
}

// Makes one body from all enabled solid colliders of the object, in component order, which is also
// the order colliderOfPart relies on. The body is new and starts with zero velocity.
void PhysicsWorld::rebuildSolid(GameObject& o) {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    std::vector<const Collider*> colliders;
    auto entry = std::make_unique<PhysicsEntry>();
    for (Collider* c : o.getComponents<Collider>()) {
        if (c->isActiveAndEnabled() && !c->isTrigger()) {
            colliders.push_back(c);
            entry->colliders.emplace_back(c);
        }
    }
    if (colliders.empty()) return;  // a Rigidbody without a collider has nothing to simulate
    Rigidbody* rb = o.getComponent<Rigidbody>();
    // A disabled Rigidbody counts as none: mass 0 below makes the body static.
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    entry->object = &o;
    entry->rigidbody = rb;
    entry->shape = buildBulletShape(colliders);
    // Inserted before applySettings, which looks the entry up in the table.
    PhysicsEntry& e = solid_.insert(&o, std::move(entry));
    addEntry(e, rb ? std::max(rb->mass(), kMinMass) : 0.0f);
    if (rb) {
        // Loose enough that a settled pile falls asleep as a whole, tight enough that slow slides finish.
        e.body->setSleepingThresholds(0.4f, 0.6f);
        applySettings(*rb);
    }
}

void PhysicsWorld::rebuildTrigger(Collider& c) {
    // Checked again because the collider may have changed between being queued and being built.
    if (!c.isActiveAndEnabled() || !c.isTrigger()) return;
    auto entry = std::make_unique<PhysicsEntry>();
    entry->object = &c.gameObject();
    entry->colliders.emplace_back(&c);
    entry->trigger = true;
    entry->shape = buildBulletShape({&c});
    PhysicsEntry& e = triggers_.insert(&c, std::move(entry));
    addEntry(e, 0.0f);
}

void PhysicsWorld::removeEntry(PhysicsEntry& e) {
    if (!e.body) return;
    // Must precede the removal, which discards the contacts that wakeTouching searches.
    wakeTouching(*e.body);
    world_->removeRigidBody(e.body.get());
}

void PhysicsWorld::wakeTouching(const btCollisionObject& body) {
    // Bullet wakes nothing when a body leaves: whatever leant on it would sleep in the air.
    btDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold without contacts means only that the bounding boxes overlap, so that
        // neighbour may sleep on. Without force, activate leaves static bodies as they are.
        if (m->getNumContacts() == 0) continue;
        if (m->getBody0() == &body) m->getBody1()->activate();
        if (m->getBody1() == &body) m->getBody0()->activate();
    }
}

void PhysicsWorld::removeSolid(const GameObject* o) {
    // The entry taken from the table owns the body until this statement ends, so the body leaves
    // the world before it is freed.
    if (std::unique_ptr<PhysicsEntry> e = solid_.erase(o)) removeEntry(*e);
}

void PhysicsWorld::removeTrigger(const Collider* c) {
    if (std::unique_ptr<PhysicsEntry> e = triggers_.erase(c)) removeEntry(*e);
}

// ---- Transforms --------------------------------------------------------------------------

void PhysicsWorld::teleport(PhysicsEntry& e) {
    GameObject& o = *e.object;
    btRigidBody& b = *e.body;
    const btTransform pose = poseOf(o);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    // Recorded so that followObject sees no difference next time. Velocity is not touched: a
    // falling body goes on falling from its new place.
    e.position = o.position();
    e.rotation = o.rotation();
    if (!e.trigger && e.rigidbody) b.activate(true);
    world_->updateSingleAabb(&b);
}

void PhysicsWorld::followObject(PhysicsEntry& e) {
    GameObject* o = e.object.get();
    if (!o || o->lastPoseEdit() <= e.seenEdits) return;  // untouched since the body matched it
    if (o->layer() != e.layer) {
        // Layer groups live in the broadphase proxy: rebuild on the next pass.
        if (e.trigger) {
            if (!e.colliders.empty() && e.colliders.front()) dirtyTriggers_.push_back(e.colliders.front());
        } else {
            dirtyObjects_.emplace_back(o);
        }
        // seenEdits is left as it was, so the object is looked at again until an entry with the
        // new layer replaces this one.
        return;
    }
    const glm::vec3 scale = o->lossyScale();
    if (moved(scale, e.scale)) {
        e.scale = scale;
        e.shape.root->setLocalScaling(toBt(scale));
        if (Rigidbody* rb = e.rigidbody.get()) applySettings(*rb);  // inertia follows the size
        // Needed for a change of scale alone, when no teleport follows to refresh the box.
        world_->updateSingleAabb(e.body.get());
    }
    // Compared with the pose last given to the body, not the last one looked at, so slow drift
    // adds up: near the origin, steps of 4e-6 pass twice and the third, at 1.2e-5, teleports.
    if (moved(o->position(), e.position) || turned(o->rotation(), e.rotation)) teleport(e);
    e.seenEdits = GameObject::poseEdits();
}

void PhysicsWorld::writeBack(PhysicsEntry& e) {
    Rigidbody* rb = e.rigidbody.get();
    // Sleeping bodies have not moved, so their objects are not written and gain no edits.
    if (!rb || rb->followsTransform() || !e.body->isActive()) return;
    GameObject& o = *e.object;
    const btTransform& t = e.body->getWorldTransform();
    o.setPosition(toGlm(t.getOrigin()));
    o.setRotation(toGlm(t.getRotation()));
    // Read back from the object, since followObject compares with the object's values. With
    // seenEdits taken after both writes, the body's own result is not mistaken for an outside
    // move.
    e.position = o.position();
    e.rotation = o.rotation();
    e.seenEdits = GameObject::poseEdits();
}

void PhysicsWorld::syncForQuery() {
    if (syncedEdits_ == GameObject::poseEdits() && dirtyObjects_.empty() && dirtyTriggers_.empty()) return;
    sync();
}

void PhysicsWorld::sync() {
    buildPending();
    std::vector<PhysicsEntry*> entries;
    entries.reserve(solid_.size() + triggers_.size());
    for (const auto& e : solid_) entries.push_back(e.get());
    for (const auto& e : triggers_) entries.push_back(e.get());
    // Layer changes are only queued in this loop; removing entries here would leave dangling
    // pointers in the list.
    for (PhysicsEntry* e : entries) followObject(*e);
    // Layer changes found above are rebuilt now, before anything reads the world.
    for (const Handle<GameObject>& h : dirtyObjects_) removeSolid(h.get());
    for (const Handle<Collider>& h : dirtyTriggers_) removeTrigger(h.get());
    buildPending();
    syncedEdits_ = GameObject::poseEdits();
}

// ---- Step and queries --------------------------------------------------------------------

void PhysicsWorld::step(double seconds) {
    sync();
    // With 0 substeps Bullet advances once by exactly `seconds`, without splitting or carrying
    // time over, so the caller sets the step length.
    world_->stepSimulation(static_cast<btScalar>(seconds), 0, static_cast<btScalar>(seconds));
    for (const auto& e : solid_) writeBack(*e);
    reportTriggers();
}

void PhysicsWorld::reportTriggers() {
    std::vector<TriggerTracker::Overlap> overlaps;
    for (const auto& e : triggers_) {
        Collider* trigger = e->colliders.front().get();
        // The collider's handle may have gone empty while its entry is still in the table.
        if (!trigger) continue;
        followObject(*e);  // a trigger carried by a moving body is where that body went
        OverlapCollector found(e->body.get(), collisionMatrix_[e->layer & 31]);
        world_->contactTest(e->body.get(), found);
        for (Collider* other : found.found) overlaps.push_back({trigger, other});
    }
    tracker_.update(overlaps);
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) {
    syncForQuery();
    const float length = std::isfinite(maxDistance) ? maxDistance : kRayLengthForInfinity;
    // Zero and negative lengths hit nothing. On every false return `hit` is left unchanged.
    if (!(length > 0.0f)) return false;
    const btVector3 from = toBt(ray.origin);
    // The direction may have any length but zero. Once normalized, the hit fraction times `length`
    // is a world distance: fraction 0.2 of a 50 unit ray is 10.
    const btVector3 to = toBt(ray.origin + glm::normalize(ray.direction) * length);
    RayCollector r(from, to, mask, hitTriggers);
    world_->rayTest(from, to, r);
    if (!r.hasHit()) return false;
    const PhysicsEntry* e = entryOfObject(r.m_collisionObject);
    Collider* c = e ? e->colliderOfPart(r.part) : nullptr;
    if (!c) return false;
    hit.point = toGlm(r.m_hitPointWorld);
    hit.normal = toGlm(r.m_hitNormalWorld);
    hit.distance = r.m_closestHitFraction * length;
    hit.collider = c;
    return true;
}

// ---- World settings ----------------------------------------------------------------------

void PhysicsWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));  // skips bodies that opted out of gravity
    for (const auto& e : solid_) {
        // A sleeping body would otherwise ignore the new pull until something touched it.
        if (e->rigidbody) e->body->activate(true);
    }
}

// Both rows are written to keep the matrix symmetric: turning off 3 and 5 clears bit 5 in row 3
// and bit 3 in row 5. Layers outside 0 to 31 are ignored.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        if (collide) {
            collisionMatrix_[x] |= Layers::bit(y);
        } else {
            collisionMatrix_[x] &= ~Layers::bit(y);
        }
    };
    set(a, b);
    set(b, a);
    // Masks live in the broadphase proxies: rebuild everything on the affected layers.
    for (const auto& e : solid_) {
        if (e->layer == a || e->layer == b) dirtyObjects_.push_back(e->object);
    }
    // Done after the loop because erasing reorders the table being walked. Triggers need no
    // rebuild: their broadphase mask is 0 and reportTriggers reads the matrix at each step.
    for (const Handle<GameObject>& h : dirtyObjects_) removeSolid(h.get());
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // One row is enough, as setLayerCollision writes both.
    return (collisionMatrix_[a] & Layers::bit(b)) != 0;
}

}  // namespace q3d

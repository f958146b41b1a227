#include "platform/bullet/ContactIslands.h"

#include <new>

namespace q3d {
namespace {

bool asleep(const btCollisionObject& o) { return o.getActivationState() == ISLAND_SLEEPING; }

// Settled long enough to sleep, or asleep.
bool resting(const btCollisionObject& o) {
    return o.getActivationState() == ISLAND_SLEEPING || o.getActivationState() == WANTS_DEACTIVATION;
}

// Moving: awake with its settling time just restarted (it moved, or was moved, this step).
bool moving(const btCollisionObject& o) {
    return (o.getActivationState() == ACTIVE_TAG && o.getDeactivationTime() == btScalar(0)) ||
           o.getActivationState() == DISABLE_DEACTIVATION;
}

// Bullet files a contact under its first body's island, else its second's.
std::size_t indexOf(const btCollisionObject& o) { return static_cast<std::size_t>(o.getWorldArrayIndex()); }

}  // namespace

void wakeUnmoved(btCollisionObject& o) {
    o.activate();
    // Not zero: zero would count as having moved this step and wake its neighbours in turn.
    o.setDeactivationTime(SIMD_EPSILON);
}

void ContactIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    // Numbering as Bullet does it: static and kinematic objects stay out of every island.
    int index = 0;
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1.0));
    }
    initUnionFind(index);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // A resting body joins no island: it holds up its awake neighbours as a support would,
        // and sleeps on its own, so one tap does not keep a whole pile awake.
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands() && !resting(*a) && !resting(*b)) {
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
}

void ContactIslands::storeIslandActivationState(btCollisionWorld* world) {
    btSimulationIslandManager::storeIslandActivationState(world);  // island ids into the tags
    btDispatcher* dispatcher = world->getDispatcher();
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    // Who moved is settled before anyone wakes: a body woken here has not moved yet.
    moving_.assign(static_cast<std::size_t>(objects.size()), 0);
    keepTag_.assign(static_cast<std::size_t>(objects.size()), 0);
    for (int i = 0; i < objects.size(); ++i)
        moving_[static_cast<std::size_t>(i)] = moving(*objects[i]) ? 1 : 0;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        auto* a = const_cast<btCollisionObject*>(m->getBody0());
        auto* b = const_cast<btCollisionObject*>(m->getBody1());
        if (moving_[indexOf(*a)] && resting(*b) && !b->isStaticOrKinematicObject()) b->activate();
        if (moving_[indexOf(*b)] && resting(*a) && !a->isStaticOrKinematicObject()) a->activate();
        // A contact with an awake static or kinematic object is filed under the other body's
        // island: that one keeps its number.
        if (a->isStaticOrKinematicObject() && !asleep(*a)) keepTag_[indexOf(*b)] = 1;
        if (b->isStaticOrKinematicObject() && !asleep(*b)) keepTag_[indexOf(*a)] = 1;
    }
    // A resting body left alone sleeps now, and sleeping bodies leave the island numbering as
    // static ones do: a contact between an awake body and a sleeping one is solved in the
    // awake body's island.
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (o->getActivationState() == WANTS_DEACTIVATION) o->setActivationState(ISLAND_SLEEPING);
        if (asleep(*o) && !keepTag_[static_cast<std::size_t>(i)]) o->setIslandTag(-1);
    }
}

ContactIslandWorld::ContactIslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The base class frees its island manager this way, so the replacement is made the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(ContactIslands), 16);
    m_islandManager = new (memory) ContactIslands();
}

}  // namespace q3d

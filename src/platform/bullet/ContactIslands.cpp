#include "platform/bullet/ContactIslands.h"

#include <new>

namespace q3d {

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
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) {
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
}

void ContactIslands::storeIslandActivationState(btCollisionWorld* world) {
    btSimulationIslandManager::storeIslandActivationState(world);  // island ids into the tags
    islandMoving_.assign(static_cast<std::size_t>(getUnionFind().getNumElements()), 0);
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    // Moving: awake with its settling time just restarted (it moved, or was moved, this step).
    auto moving = [](const btCollisionObject& o) {
        return (o.getActivationState() == ACTIVE_TAG && o.getDeactivationTime() == btScalar(0)) ||
               o.getActivationState() == DISABLE_DEACTIVATION;
    };
    for (int i = 0; i < objects.size(); ++i) {
        if (objects[i]->getIslandTag() >= 0 && moving(*objects[i]))
            islandMoving_[static_cast<std::size_t>(objects[i]->getIslandTag())] = 1;
    }
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (o->getIslandTag() >= 0 && islandMoving_[static_cast<std::size_t>(o->getIslandTag())] &&
            o->getActivationState() == ISLAND_SLEEPING)
            o->activate();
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

#pragma once
// Simulation islands joined by touching bodies only. Bullet joins every pair whose bounding
// boxes overlap, so one moving object keeps awake bodies it never touches; here a pile
// sleeps in parts, and a body wakes as soon as an awake one touches it.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace q3d {

class ContactIslands : public btSimulationIslandManager {
  public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    // A sleeping body touching a moving one wakes fully, with its own time to settle. Bullet
    // only half-wakes it, and it falls asleep again the moment the contact ends: a body whose
    // support was carried away would hang in the air, one knocked away would stop dead.
    void storeIslandActivationState(btCollisionWorld* world) override;

  private:
    std::vector<char> islandMoving_;
};

// The dynamics world with ContactIslands in place of Bullet's own island manager.
class ContactIslandWorld : public btDiscreteDynamicsWorld {
  public:
    ContactIslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config);
};

}  // namespace q3d

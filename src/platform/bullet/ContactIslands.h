#pragma once
// Simulation islands joined by touching awake bodies only. Bullet joins every pair whose
// bounding boxes overlap and keeps a whole island awake while one of its bodies moves, so one
// tap kept a whole pile simulated. Here a body that has rested long enough sleeps on its own
// and holds up its awake neighbours as a support would; it wakes when a moving body touches it.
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
    std::vector<char> moving_;
    std::vector<char> keepTag_;
};

// Wakes a body with its full time to settle, without counting it as moved: it wakes its
// neighbours only once it really moves (a body whose support was taken away).
void wakeUnmoved(btCollisionObject& o);

// The dynamics world with ContactIslands in place of Bullet's own island manager.
class ContactIslandWorld : public btDiscreteDynamicsWorld {
  public:
    ContactIslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config);
};

}  // namespace q3d

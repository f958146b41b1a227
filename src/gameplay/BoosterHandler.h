#pragma once
// Carries out the pre-level boosters inside the level: the extra time adds seconds to the
// clock shortly after the start; the magnet pulls the first kinds of the level out of the
// play area.
#include <cstddef>
#include <utility>
#include <vector>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class DragController;
class GameTimeManager;
class MultiplierBehavior;
class SpawnObjectsManager;

class BoosterHandler : public Component {
  public:
    Handle<GameObject> blockScreen;  // a screen-wide touch blocker
    Handle<DragController> dragController;
    Handle<GameTimeManager> gameTimeManager;
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<MultiplierBehavior> multiplier;  // stopped when the magnet's removal wins the level
    int extraTime = 60;
    int magnetNumber = 10;
    Handle<GameObject> extraTimeAnimation, magnetAnimation;
    Handle<GameObject> magnetleft, magnetright;
    std::vector<Handle<Draggable>> magnetListA, magnetListB, magnetListC;

    static constexpr double blockSeconds = 3.5;

    // Started by the spawner right after a spawn (startSequence(ActivateMagnet())); ends at
    // once unless "magnet" holds 1. Takes magnetNumber kinds, or all kinds but one on a level
    // with no more kinds than that, then runs the win check.
    Task ActivateMagnet();
    // How many kinds the magnet takes from the spawner's active lists.
    std::size_t kindsToCatch(const SpawnObjectsManager& spawner, bool triple) const;

    // Shows the extra time when it was chosen. (The scene builds both animations hidden.)
    void start() override;

  private:
    Task extraTimeSequence();
    Task unblockAfter(double seconds);
    void catchObject(Draggable& object, const Handle<GameObject>& anchor,
                     std::vector<Handle<Draggable>>& caught);
    void release(std::vector<Handle<Draggable>>& caught, std::vector<Handle<Draggable>>& active,
                 const char* logPrefix);
    // Where each caught object hung before the magnet took it, so a later spawn finds it there.
    std::vector<std::pair<Handle<GameObject>, Handle<GameObject>>> formerParents_;
};

}  // namespace q3d

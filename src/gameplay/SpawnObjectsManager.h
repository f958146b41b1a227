#pragma once
// The level's spawner: the catalogue lists (entry i of each list is one copy of kind i),
// the objects spawned and still in play, the level's shuffled kinds, and the win test.
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/Draggable.h"
#include "gameplay/DropLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class DragController;
class LevelManager;
class BoosterHandler;
class MatchManager;

using DraggableList = std::vector<Handle<Draggable>>;

class SpawnObjectsManager : public Component {
  public:
    // Catalogue lists, one entry per kind, every object inactive until spawned. Filled by the
    // scene, or, when the scene gives makeEntry, empty until entry() first asks for a kind.
    DraggableList draggablesA, draggablesB, draggablesC;
    std::function<Draggable*(int kind)> makeEntry;
    // Spawned in this level and not yet merged or matched.
    DraggableList activeDraggablesA, activeDraggablesB, activeDraggablesC;
    // Working copies of the catalogue lists, rebuilt at each spawn.
    DraggableList unlockedA, unlockedB, unlockedC;
    // The level's kinds after pooling and shuffling; the first objCount are spawned.
    std::vector<int> objIndexList;
    Handle<GameObject> starterWall;  // hidden 1.5 s after a spawn
    Handle<DragController> dragController;
    Handle<LevelManager> levelManager;
    Handle<BoosterHandler> boosterHandler;
    Handle<MatchManager> matchManager;  // the pair platform; its held objects are cleared at a pair spawn
    int drops = 0;                      // the level's spawns so far: a retry drops again

    void SpawnObjects_3x();
    void SpawnObjects_2x();
    // True (logged "winner") when no catalogue object is active.
    bool CheckWin();
    // Testing aids: every catalogue kind in order / exactly these kinds; both return objCount.
    int getTestObjects(int noOfModels);
    int getReqObjects(const std::vector<int>& objsIndex);

    // The shuffle of the level's kinds: for k from the end down to 1, swap k with a draw
    // from [startRange, k).
    static void shuffle(std::vector<int>& list, int startRange);
    // Removes a merged object from the three active lists.
    void removeActive(const Draggable* object);
    // Catalogue length (kinds).
    int catalogueSize() const { return static_cast<int>(draggablesA.size()); }
    // Entry `kind` of a catalogue list, made now if it was never made; null outside the list,
    // or when the entry was made and is gone.
    Draggable* entry(DraggableList& list, int kind);

    // The tray floor a fresh drop covers: between the walls' inner faces, and beyond the pair
    // mode's toggle wall.
    DropArea floorBetweenWalls() const;

  private:
    struct Dealt {
        Draggable* object;
        DraggableList* active;
    };
    void spawn(bool triple);
    void drop(const std::vector<Dealt>& deal);
    void spawnOne(Draggable& object, DraggableList& active, const glm::vec3& position,
                  const glm::quat& rotation);
    Task hideStarterWallAfter(double seconds);
};

}  // namespace q3d

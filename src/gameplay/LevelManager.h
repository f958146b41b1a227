#pragma once
// Reads the current level's row when the level scene is created, and shows the kind that a
// finished level unlocks.
#include <array>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class GameTimeManager;
class SpawnObjectsManager;

class LevelManager : public Component {
  public:
    int currentLevel = 0;
    int levelObjectCount = 0;                     // copy of objCount
    int startIndex = 0;                           // copy of startRange
    int endIndex = 0;                             // copy of endRange
    std::array<Handle<GameObject>, 8> newItem{};  // reveal anchors newItem1..newItem8; only the first is used
    Handle<GameObject> newPackPanel;
    Handle<GameObject> newObjectsParent;
    Handle<GameTimeManager> gameTimeManager;
    Handle<SpawnObjectsManager> spawnObjectsManager;
    bool doRotate = false;
    Handle<Draggable> newModel;

    // Loads the level: hides the reveal panels, reads the row of the profile's curLevel
    // into the shared gameLevel and copies its values.
    void awake() override;
    void fixedUpdate() override;  // turns the revealed kind while doRotate is set

    void RevealNewItems();
    void ClaimNewPack();

    static constexpr float revealTurnSpeed = 40.0f;  // degrees per second
};

}  // namespace q3d

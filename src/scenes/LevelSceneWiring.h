#pragma once
// What the two level scenes ("NewGameMode" and "Game") wire the same way: the managers'
// references to each other, and the shared panels over the HUD with the screen stack.
#include <string>

#include "scenes/LevelHud.h"
#include "scenes/TripleModeUi.h"

namespace q3d {

class DragController;
class GameCore;
class GameObject;
class GameTimeManager;
class LevelManager;
class SpawnObjectsManager;

struct LevelManagers {
    DragController& dragController;
    SpawnObjectsManager& spawner;
    GameTimeManager& clock;
    LevelManager& levels;
};

void wireLevelManagers(const LevelManagers& m);

// Stars, boosters, lives, continue and tutorial panels (core: the slot bar, none in the pair
// mode), the level's panels above them, and the screen stack of `sceneName`.
TripleModeUi buildSharedLevelUi(GameObject& canvas, const LevelManagers& m, const LevelHud& hud,
                                GameCore* core, const std::string& sceneName);

}  // namespace q3d

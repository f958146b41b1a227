#pragma once
// What the two level scenes ("NewGameMode" and "Game") wire the same way: the managers'
// references to each other, and the shared panels over the HUD with the screen stack.
#include <string>

#include "scenes/LevelHud.h"
#include "scenes/TripleModeUi.h"

namespace q3d {

class DragController;
class GameCore;
class MatchManager;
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
// The slot bar's hooks into the managers (the triple mode); it picks with the drag
// controller's layer mask.
void wireSlotBar(GameCore& core, const LevelManagers& m);
// The pair platform's hooks into the managers, and theirs into it (the pair mode).
void wirePlatform(MatchManager& platform, const LevelManagers& m);

// Stars, boosters, lives, continue and tutorial panels (core: the slot bar, none in the pair
// mode), the level's panels above them, and the screen stack of `sceneName`.
TripleModeUi buildSharedLevelUi(GameObject& canvas, const LevelManagers& m, const LevelHud& hud,
                                GameCore* core, const std::string& sceneName);

}  // namespace q3d

/*
 * Connects a level's already built managers to one another by storing handles in their fields,
 * then hands the same set to the shared level interface. The managers refer to each other in both
 * directions, so the links are set only once all of them exist. The slot bar and the platform are
 * joined in separate steps.
 */
#include "scenes/LevelSceneWiring.h"

#include "gameplay/DragController.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "ui/ScreensSetup.h"

namespace q3d {

void wireLevelManagers(const LevelManagers& m) {
    m.spawner.dragController = Handle<DragController>(&m.dragController);
    m.spawner.levelManager = Handle<LevelManager>(&m.levels);
    m.clock.spawnObjectsManager = Handle<SpawnObjectsManager>(&m.spawner);
    m.clock.dragController = Handle<DragController>(&m.dragController);
    m.clock.levelManager = Handle<LevelManager>(&m.levels);
    m.levels.gameTimeManager = Handle<GameTimeManager>(&m.clock);
    m.levels.spawnObjectsManager = Handle<SpawnObjectsManager>(&m.spawner);
}

// The drag layer mask is copied as a value, unlike the handles, so the drag controller's mask must
// be set before this call; a later change there does not reach the core.
void wireSlotBar(GameCore& core, const LevelManagers& m) {
    core.spawnObjectsManager = Handle<SpawnObjectsManager>(&m.spawner);
    core.dragController = Handle<DragController>(&m.dragController);
    core.gameTimeManager = Handle<GameTimeManager>(&m.clock);
    core.dragLayerMask = m.dragController.dragLayerMask;
}

// Links both ways: the spawner and drag controller get the platform, and it gets the clock and
// spawner.
void wirePlatform(MatchManager& platform, const LevelManagers& m) {
    m.spawner.matchManager = Handle<MatchManager>(&platform);
    m.dragController.matchManager = Handle<MatchManager>(&platform);
    platform.gameTimeManager = Handle<GameTimeManager>(&m.clock);
    platform.spawnObjectsManager = Handle<SpawnObjectsManager>(&m.spawner);
}

TripleModeUi buildSharedLevelUi(GameObject& canvas, const LevelManagers& m, const LevelHud& hud,
                                GameCore* core, const std::string& sceneName) {
    TripleSceneParts parts;
    parts.canvas = &canvas;
    parts.gameTimeManager = Handle<GameTimeManager>(&m.clock);
    parts.spawnObjectsManager = Handle<SpawnObjectsManager>(&m.spawner);
    parts.gameCore = Handle<GameCore>(core);
    parts.dragController = Handle<DragController>(&m.dragController);
    parts.levelManager = Handle<LevelManager>(&m.levels);
    // Read from the clock, not the HUD struct: buildLevelHud stores the panel there, so it must
    // have run first.
    parts.continuePanel = m.clock.continuePanel;
    parts.starText = hud.starText;
    parts.multiplierFill = hud.multiplierFill;
    parts.multiplierText = hud.multiplierText;
    parts.hintButton = hud.hintButton;
    parts.freezeButton = hud.freezeButton;
    TripleModeUi shared = buildTripleModeUi(parts);
    // The level's panels draw above the booster panels' HUD pieces but under the dialogs.
    if (hud.panels) hud.panels->setAsLastSibling();
    // Comes after the reordering above, since moving the panels last afterwards would put them
    // over anything added to the canvas here.
    addScreensManager(canvas, sceneName);
    return shared;
}

}  // namespace q3d

#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/LevelScenes.h"
#include "scenes/SandboxScene.h"
#include "scenes/SplashScene.h"

namespace q3d {

void registerGameScenes() {
    registerSplashScene();
    registerSandboxScene();
    registerLevelScenes();
    // The splash always ends in "Main": until the home scene is built it is an empty scene.
    if (!engine().hasScene("Main")) engine().registerScene("Main", [](Scene&) {});
}

}  // namespace q3d

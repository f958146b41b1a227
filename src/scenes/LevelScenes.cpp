#include "scenes/LevelScenes.h"

#include "platform/engine/Engine.h"
#include "progression/ShopScreen.h"
#include "scenes/GameScene.h"
#include "scenes/MainScene.h"
#include "scenes/NewGameModeScene.h"

namespace q3d {

void registerLevelScenes() {
    engine().registerScene("NewGameMode", buildNewGameModeScene);
    engine().registerScene("Main", buildMainScene);
    registerPairScene();
    ShopScreen::registerScreen();
}

}  // namespace q3d

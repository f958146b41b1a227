/*
 * Tells the engine which builder to run for each scene name it is given here, then lets the pair
 * scene and two screens register themselves.
 */
#include "scenes/LevelScenes.h"

#include "gameplay/home/DevDialogsTestScreen.h"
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
    DevDialogsTestScreen::registerScreen();
}

}  // namespace q3d

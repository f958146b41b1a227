#pragma once
// The social screens' tests: the application core over a fresh database and a backend
// double (AppTest), a guest profile, and a scene "Main" with the game's screen stack on a
// virtual screen of the given size.
#include <string>

#include "app/AppManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/ui.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/AppTest.h"
#include "ui/ScreensManager.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d::test {

class SocialFixture : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        AppManager::instance().setupUserProfile();
    }
    void TearDown() override {
        AppTest::TearDown();
        screen() = Screen{};
    }

    ScreensManager& bootScreens(int width = 1080, int height = 1920) {
        screen().width = width;
        screen().height = height;
        engine().registerScene("Main", [](Scene&) {
            SoundController::createInScene();
            addScreensManager(ui::canvas(), "Main", contentCatalog());
        });
        engine().loadSceneNow("Main");
        advance(1.0 / 60.0);
        return *ScreensManager::instance();
    }

    template <class T>
    T& screenOf(ScreenType type) {
        return *ScreensManager::instance()->screenObject(type)->getComponent<T>();
    }
};

}  // namespace q3d::test

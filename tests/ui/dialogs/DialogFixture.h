#pragma once
// A scene set up like the game's: a canvas, the screen stack from the real screen catalog,
// and a sound controller, on a virtual 1080x1920 screen.
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "support/TestHarness.h"
#include "ui/InfoDialog.h"
#include "ui/ScreenCatalog.h"
#include "ui/ScreensManager.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"
#include "ui/screens/ScreenFixture.h"

namespace q3d::test {

inline ScreenCatalog contentCatalog() {
    std::ifstream in(std::string(Q3D_SOURCE_DIR) + "/content/screens.json");
    std::ostringstream text;
    text << in.rdbuf();
    return ScreenCatalog::parse(text.str(), "screens.json");
}

// An information record with only its texts.
inline InfoData infoData(std::string title, std::string text) {
    InfoData d;
    d.title = std::move(title);
    d.infoText = std::move(text);
    return d;
}

class DialogFixture {
  public:
    explicit DialogFixture(int width = 1080, int height = 1920) {
        screen().width = width;
        screen().height = height;
        prefs().open("");
        prefs().deleteAll();
    }
    ~DialogFixture() { screen() = Screen{}; }

    ScreensManager& boot(const std::string& sceneName = "Main") {
        engine().registerScene(sceneName, [sceneName](Scene&) {
            SoundController::createInScene();
            GameObject& canvas = ui::canvas();
            addScreensManager(canvas, sceneName, contentCatalog());
        });
        h.load(sceneName);
        h.frames(1);
        return *ScreensManager::instance();
    }

    template <class T>
    T& screenOf(ScreenType type) {
        return *ScreensManager::instance()->screenObject(type)->getComponent<T>();
    }

    Harness h;
    ErrorLog errors;
};

}  // namespace q3d::test

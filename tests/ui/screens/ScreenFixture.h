/*
 * Gives screen tests a running scene with a ScreensManager, screens that write down the calls they
 * get, and a collector for logged errors. boot() registers a scene whose setup builds a canvas, a
 * container and the manager, then loads it, runs one frame and returns the manager. Whatever a
 * test sets in placeInScene or blockingPrefab has to be there before boot(), because the scene
 * setup reads it.
 */
#pragma once
// A scene with a screen manager and recording screens, on a virtual 1080x1920 screen.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/TestHarness.h"
#include "ui/IScreen.h"
#include "ui/ScreensManager.h"

namespace q3d::test {

// Records what the manager asks of it.
class RecordingScreen : public Component, public IScreen {
  public:
    explicit RecordingScreen(ScreenType type = ScreenType::InfoDialog) : type_(type) {}
    std::vector<std::string> calls;
    ScreenType screenType() const override { return type_; }
    void Init(const ScreenData&) override { calls.push_back("Init"); }
    void CleanUp() override { calls.push_back("CleanUp"); }
    void OnBtnBack() override { calls.push_back("Back"); }

  private:
    ScreenType type_;
};

// Collects error lines of the debug log.
struct ErrorLog {
    // The sink captures this, so an ErrorLog must stay at one address while it lives. The
    // destructor removes the sink before lines is destroyed.
    ErrorLog() {
        log::setEnabled(true);
        log::setStderr(false);
        id = log::addSink([this](log::Level level, std::string_view line) {
            // The line arrives as a string_view, so a string copy is stored that outlives the
            // call.
            if (level == log::Level::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { log::removeSink(id); }
    bool has(const std::string& text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
    int id;
};

inline GameObject* makeRecordingScreen(ScreenType type) {
    // The name does not last: after a push the object is named after its screen type.
    GameObject& o = engine().createObject("copy");
    o.addComponent<RecordingScreen>(type);
    return &o;
}

inline PrefabClass recordingPrefab(ScreenType type, bool small, bool animationOff = false,
                                   bool destroyIt = false) {
    return PrefabClass{type, [type] { return makeRecordingScreen(type); }, destroyIt, small, animationOff};
}

class ScreenFixture {
  public:
    explicit ScreenFixture(std::string sceneName = "Main", int width = 1080, int height = 1920)
        : sceneName_(std::move(sceneName)) {
        // The screen size and the preferences are shared state, so each fixture starts them from
        // known values. The destructor puts the screen back to its defaults.
        screen().width = width;
        screen().height = height;
        prefs().open("");
        prefs().deleteAll();
    }
    ~ScreenFixture() { screen() = Screen{}; }

    // Loads the scene with a manager that knows these templates.
    ScreensManager& boot(std::vector<PrefabClass> prefabs) {
        // Kept in a member because the registered setup captures this and reads the templates when
        // the scene is loaded.
        prefabs_ = std::move(prefabs);
        engine().registerScene(sceneName_, [this](Scene& scene) {
            GameObject& canvas = scene.createObject("Canvas");
            GameObject& container = scene.createObject("Screens", &canvas);
            // Placed screens go into the container before the manager is created, so they are
            // there for it to find.
            if (placeInScene) placeInScene(container);
            scene.createObject("ScreensManager")
                .addComponent<ScreensManager>(
                    ScreensManager::SceneData{&container, prefabs_, blockingPrefab});
        });
        h.load(sceneName_);
        h.frames(1);
        return *ScreensManager::instance();
    }

    std::function<void(GameObject&)> placeInScene;
    ScreenTemplate blockingPrefab;
    Harness h;

  private:
    std::string sceneName_;
    std::vector<PrefabClass> prefabs_;
};

}  // namespace q3d::test

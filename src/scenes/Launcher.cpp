#include "scenes/Launcher.h"

#include <cstdio>

#include "gameplay/bot/Autoplay.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/core/DataFolderLock.h"
#include "platform/crashreport.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sim/AnalyticsService.h"
#include "platform/window.h"
#include "scenes/GameScenes.h"
#include "storage/DatabaseManager.h"
#include "storage/Utillites.h"

namespace q3d {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int AlreadyRunningExitCode = 3;

// Runs frames on the virtual clock until the game quits or `seconds` of game time passed.
int runHeadless(const std::string& firstScene, double seconds) {
    VirtualClock virtualClock(clock().utcNowTicks(),
                              static_cast<int>(clock().utcOffsetSeconds(clock().utcNowTicks()) / 60));
    ScopedClock installed(virtualClock);
    const int hook = engine().frameEnd.subscribe([&](double s) { virtualClock.advance(s); });
    engine().loadSceneNow(firstScene);
    double elapsed = 0.0;
    while (!engine().quitRequested() && (seconds <= 0.0 || elapsed + 1e-9 < seconds)) {
        engine().frame(kHeadlessFrameSeconds);
        elapsed += kHeadlessFrameSeconds;
    }
    engine().finishQuit();
    engine().frameEnd.unsubscribe(hook);
    return 0;
}

}  // namespace

int launchGame(const LaunchOptions& o, const std::filesystem::path& executableDir) {
    if (const auto file = configPath(o.configFile); !file.empty()) setConfig(loadConfig(file));

    const std::filesystem::path dataDir =
        o.dataDir.empty() ? Device::defaultDataPath() : std::filesystem::path(o.dataDir);
    // The lock comes before any file in the folder is written, so a second game changes nothing.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    DataFolderLock folderLock;
    if (folderLock.acquire(dataDir) == DataFolderLock::Result::Busy) {
        std::fprintf(stderr, "Quillo 3D is already running with this data folder\n");
        return AlreadyRunningExitCode;
    }
    if (!device().setDataPath(dataDir)) {
        std::fprintf(stderr, "quillo3d: the data folder %s cannot be created or written\n", dataDir.c_str());
        return 1;
    }
    device().setAssetsPath(executableDir / "assets");
    log::openFile((dataDir / "quillo3d.log").string());
    prefs().open(dataDir / "prefs.json");
    installCrashReporter(&sim::AnalyticsService::instance());
    screen().width = o.width;
    screen().height = o.height;

    // Backend answers are handed to the game at the start of a frame, never inside a call.
    engine().frameStart.subscribe([] { http().poll(); });
    registerGameScenes();
    const std::string firstScene = o.scene.empty() ? "Splash" : o.scene;
    if (!engine().hasScene(firstScene)) {
        std::fprintf(stderr, "quillo3d: there is no scene called %s\n", firstScene.c_str());
        return 2;
    }
    // The packaged database must be installable before anything else can run.
    if (!DatabaseManager::instance().ready()) {
        std::fprintf(stderr, "quillo3d: %s\n", DatabaseManager::instance().setupError().c_str());
        return 1;
    }
    if (o.mode != 0) Utillites::saveGameMode(o.mode);
    if (o.seed) gameRandom().seed(*o.seed);
    if (o.autoplayLevels > 0) {
        startAutoplay(o.autoplayLevels, o.pace, o.seed.value_or(1));
    }

    int code = 0;
    if (o.headless) {
        code = runHeadless(firstScene, o.seconds);
    } else {
        WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        w.startScene = firstScene;
        w.seconds = o.seconds;
        w.screenshotFile = o.screenshotFile;
        // Sound plays in the window; with no audio device it falls back to a silent driver.
        audio().openDevice();
        code = runWindowed(w);
        audio().closeDevice();
        engine().finishQuit();
    }
    prefs().save();
    engine().reset();
    log::closeFile();
    return code;
}

}  // namespace q3d

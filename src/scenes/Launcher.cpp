#include "scenes/Launcher.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "ads/AdsSetup.h"
#include "app/AppManager.h"
#include "app/ScriptPlayer.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/core/DataFolderLock.h"
#include "platform/crashreport.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/http.h"
#include "platform/input_feed.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sim/PushService.h"
#include "platform/sim/SimPushBanner.h"
#include "platform/sim/SimulatedAdSdk.h"
#include "platform/sim/SocialLoginService.h"
#include "platform/window.h"
#include "scenes/BoardReport.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"
#include "scenes/ScriptedAccountRun.h"
#include "scenes/SocialLoginScreen.h"
#include "scenes/bot/Autoplay.h"
#include "scenes/replay/LevelRecorder.h"
#include "scenes/replay/LevelReplayer.h"
#include "scenes/replay/ReplayFolder.h"
#include "storage/DatabaseManager.h"
#include "storage/GuestProfile.h"
#include "storage/Utillites.h"

namespace q3d {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int AlreadyRunningExitCode = 3;
constexpr int kFramesBeforeSound = 2;

// Developer start anywhere: the stored profile (or a new guest) as if it had reached `level`.
bool startAtLevel(int level) {
    DatabaseManager& db = DatabaseManager::instance();
    auto [read, stored] = db.GetUserProfile();
    if (!read) {
        std::fprintf(stderr, "quillo3d: the saved game cannot be read: %s\n", read.error.c_str());
        return false;
    }
    UserProfile p = stored ? std::move(*stored) : newGuestProfile();
    p.curLevel = level;
    if (auto r = db.SaveUserProfile(p); !r) {
        std::fprintf(stderr, "quillo3d: the level cannot be set: %s\n", r.error.c_str());
        return false;
    }
    return true;
}

// The game's clock while it runs on game time: from `start`, advanced by every frame's seconds.
class FrameClock {
  public:
    explicit FrameClock(const VirtualClock& start) : clock_(start), installed_(clock_) {
        hook_ = engine().frameEnd.subscribe([this](double s) { clock_.advance(s); });
    }
    ~FrameClock() { engine().frameEnd.unsubscribe(hook_); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

  private:
    VirtualClock clock_;
    ScopedClock installed_;
    int hook_ = -1;
};

VirtualClock nowOnTheVirtualClock() {
    return VirtualClock(clock().utcNowTicks(),
                        static_cast<int>(clock().utcOffsetSeconds(clock().utcNowTicks()) / 60));
}

// Runs frames on the virtual clock until the game quits or `seconds` of game time passed.
// A recording and its replay start the clock at the same fixed moment and run one physics
// step a frame, so that a touch's frame is its step, in a window as headless.
int runHeadless(const std::string& firstScene, double seconds, FrameStats& stats, bool recorded) {
    const FrameClock frameClock(recorded ? VirtualClock() : nowOnTheVirtualClock());
    const double frameSeconds = recorded ? engine().time().fixedDeltaTime : kHeadlessFrameSeconds;
    // No renderer: nothing reads a headless frame, and gathering its draw list every frame
    // would cost a quarter of the run.
    engine().loadSceneNow(firstScene);
    double elapsed = 0.0;
    while (!engine().quitRequested() && (seconds <= 0.0 || elapsed + 1e-9 < seconds)) {
        // Game time stands still while the backend works on a request: a headless game runs
        // far ahead of real time and would otherwise meet an answer whenever the machine's
        // load lets it arrive, and time out on game time while it is still on its way.
        http().awaitAnswers();
        const auto start = std::chrono::steady_clock::now();
        engine().frame(frameSeconds);
        elapsed += frameSeconds;
        if (stats.isOpen()) {
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
            stats.record(ms.count(), engine().lastFrameProfile(), 0.0);
        }
    }
    engine().finishQuit();
    return 0;
}

}  // namespace

// NOLINTNEXTLINE(readability-function-size): to be split into its named steps
int launchGame(const LaunchOptions& given, const std::filesystem::path& executableDir) {
    LaunchOptions o = given;
    // A replay starts as its recording did; it is read before anything runs.
    std::optional<InputLog> replay;
    ReplayFolder replayData;
    if (!o.replayFile.empty()) {
        std::string error;
        replay = readInputLog(o.replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "quillo3d: the replay %s cannot be read: %s\n", o.replayFile.c_str(),
                         error.c_str());
            return 2;
        }
        if (o.dataDir.empty() && !replayData.create()) {
            std::fprintf(stderr, "quillo3d: no temporary data folder for the replay\n");
            return 1;
        }
        if (o.dataDir.empty()) o.dataDir = replayData.path().string();
        applyReplayStart(*replay, o);
    }
    if (!o.recordFile.empty()) applyRecordStart(o);
    // A script that cannot be played is a usage error, found before anything runs.
    PlayerScript script;
    if (!o.scriptFile.empty()) {
        script = readPlayerScript(o.scriptFile, {o.width, o.height, !o.headless});
        if (!script.error.empty()) {
            std::fprintf(stderr, "quillo3d: script %s: %s\n", o.scriptFile.c_str(), script.error.c_str());
            return 2;
        }
    }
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
    // Before anything else runs, so that early errors reach the crash log too.
    const InstalledServices services = installGameServices();
    if (!o.pushFile.empty()) services.push.setLaunchNotification(o.pushFile);
    screen().width = o.width;
    screen().height = o.height;

    // Backend answers are handed to the game at the start of a frame, never inside a call.
    http().setTransport(makeNetworkTransport());
    engine().frameStart.subscribe([] { http().poll(); });
    // Ads come from our simulated mediation SDK; in a window it draws the ads over the game,
    // except while a level is recorded: its replay is headless, where an ad plays on the game
    // clock alone, so the recording must see the ads close as the replay will.
    const bool adOverlay = !o.headless && o.recordFile.empty();
    setAdSdk(std::make_unique<sim::SimulatedAdSdk>(sim::parseSimAdsSettings(config().ads), adOverlay));
    installAdsHooks();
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
    // A scene started directly skips the splash's start-up; it still plays the stored profile
    // (or a new guest's), so the home and the levels show the player's real counts.
    if (firstScene != "Splash") {
        if (!AppManager::instance().CreatePreferenceKeys())
            log::error("Launcher: the first-start keys are not on disk");
        AppManager::instance().setupUserProfile();
    }
    if (o.mode != 0) Utillites::saveGameMode(o.mode);
    if (o.level > 0 && !startAtLevel(o.level)) return 1;
    if (o.seed) gameRandom().seed(*o.seed);
    const bool accountRun = o.account.kind != AccountAction::Kind::None;
    std::function<void()> botDone;
    if (accountRun) botDone = startAccountRun(o.account, o.autoplayLevels > 0);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> boardFile(nullptr, std::fclose);
    std::function<bool()> holdTaps;
    if (!o.boardReportFile.empty()) {
        boardFile.reset(std::fopen(o.boardReportFile.c_str(), "w"));
        if (!boardFile) {
            std::fprintf(stderr, "quillo3d: the board report %s cannot be written\n",
                         o.boardReportFile.c_str());
            return 1;
        }
        GameObject& reporter = engine().createObject("BoardReport");
        engine().dontDestroyOnLoad(reporter);
        holdTaps = [report = Handle<BoardReport>(&reporter.addComponent<BoardReport>(boardFile.get()))] {
            return report && report->waiting();
        };
    }
    bool botStopped = false;
    if (o.autoplayLevels > 0) {
        BotOptions bot;
        bot.levels = o.autoplayLevels;
        bot.pace = o.pace;
        bot.model = o.bot;
        bot.seed = o.seed.value_or(1);
        bot.holdTaps = std::move(holdTaps);
        // With an account run to follow, the bot hands over after its levels instead of quitting.
        if (botDone) {
            bot.onDone = std::move(botDone);
            bot.quitWhenDone = false;
        }
        bot.onStopped = [&botStopped] { botStopped = true; };
        startAutoplay(bot);
    }
    std::optional<LevelRecorder> recorder;
    if (!o.recordFile.empty()) recorder.emplace(o.recordFile, o.seed.value_or(1));
    std::optional<LevelReplayer> replayer;
    if (replay) replayer.emplace(std::move(*replay), o.replayFile);

    FrameStats stats;
    if (!o.statsFile.empty() && !stats.open(o.statsFile)) {
        std::fprintf(stderr, "quillo3d: the statistics file %s cannot be written\n", o.statsFile.c_str());
        return 1;
    }
    std::optional<ScriptPlayer> player;
    if (!o.scriptFile.empty())
        player.emplace(std::move(script.steps), o.headless ? makeDirectInputFeed() : makeWindowInputFeed(),
                       glm::vec2(o.width, o.height), o.headless);
    int code = 0;
    if (o.headless) {
        code = runHeadless(firstScene, o.seconds, stats, recorder || replayer);
    } else {
        WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        w.antialias = o.antialias;
        w.renderScale = o.renderScale;
        w.startScene = firstScene;
        w.seconds = o.seconds;
        w.screenshotFile = o.screenshotFile;
        // A recording in a window runs as its headless replay will: one physics step a frame
        // on a virtual clock from the fixed start, on a screen that keeps its size.
        std::optional<FrameClock> recordClock;
        if (recorder) {
            recordClock.emplace(VirtualClock());
            w.fixedFrameSeconds = engine().time().fixedDeltaTime;
            w.resizable = false;
        }
        if (stats.isOpen()) {
            stats.flushEachFrame(true);
            w.onFrameTimed = [&stats](double frameSeconds, double swapSeconds) {
                stats.record(frameSeconds * 1e3, engine().lastFrameProfile(), swapSeconds * 1e3);
            };
        }
        // In a window a notification waits on its banner for a tap; headless it counts as tapped.
        sim::SimPushBanner pushBanner;
        services.push.setPresenter([&pushBanner](const PushNotification& n, std::function<void()> open) {
            pushBanner.show(n, std::move(open));
        });
        // The login shows its own dialog over the game, unless the command line named the account.
        if (!accountRun) presentSocialLoginOnScreens(services.socialLogin);
        // Sound plays in the window; with no audio device it falls back to a silent driver.
        // The device opens once the first frames are on screen (the splash and, with a stored
        // country, the home): opening it takes up to a tenth of a second they need not wait for.
        int framesStarted = 0;
        const int openSound = engine().frameStart.subscribe([&framesStarted] {
            if (++framesStarted == kFramesBeforeSound + 1) audio().openDevice(openMixerDevice());
        });
        code = runWindowed(w);
        engine().frameStart.unsubscribe(openSound);
        audio().closeDevice();
        services.push.setPresenter(nullptr);
        services.socialLogin.setPresenter(nullptr);
        engine().finishQuit();
    }
    // A recording the level did not finish is written now, while the engine still runs.
    recorder.reset();
    replayer.reset();
    if (player) {
        const int scriptCode = player->finish();
        if (code == 0) code = scriptCode;
        player.reset();
    }
    // The levels asked for were not played: a run that checks them must not read it as done.
    if (botStopped && code == 0) code = 1;
    stats.finish();
    // What this run stored in the preferences would be gone at the next start.
    if (!prefs().save()) {
        log::userError("the preferences could not be saved; see the log");
        if (code == 0) code = 1;
    }
    setAdSdk(nullptr);
    removeGameServices();
    engine().reset();
    log::closeFile();
    return code;
}

}  // namespace q3d

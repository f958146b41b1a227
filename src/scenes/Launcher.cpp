#include "scenes/Launcher.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
ExitCode runHeadless(const std::string& firstScene, double seconds, FrameStats& stats, bool recorded) {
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
    return ExitCode::Ok;
}

// Everything one run holds from its start to its end. It lives in launchGame's frame, which the
// browser build's frame loop keeps in use (platform/web/BrowserWindow.cpp); the members are
// destroyed in the reverse of this order after the run is wound down.
struct LaunchRun {
    explicit LaunchRun(LaunchOptions options) : o(std::move(options)) {}

    LaunchOptions o;
    std::optional<InputLog> replay;
    ReplayFolder replayData;
    PlayerScript script;
    DataFolderLock folderLock;
    std::optional<InstalledServices> services;
    std::string firstScene;
    bool accountRun = false;
    std::function<void()> botDone;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> boardFile{nullptr, std::fclose};
    std::function<bool()> holdTaps;
    bool botStopped = false;
    std::optional<LevelRecorder> recorder;
    std::optional<LevelReplayer> replayer;
    FrameStats stats;
    std::optional<ScriptPlayer> player;
};

// A step of the launch: nothing to go on, or the code the process exits with.
using LaunchStep = std::optional<ExitCode>;

// What the run is given is read before anything runs: the replay (and its temporary data
// folder), the recording's start, the script and the deployment settings.
LaunchStep readRunInputs(LaunchRun& run) {
    LaunchOptions& o = run.o;
    // A replay starts as its recording did.
    if (!o.replayFile.empty()) {
        std::string error;
        run.replay = readInputLog(o.replayFile, error);
        if (!run.replay) {
            std::fprintf(stderr, "quillo3d: the replay %s cannot be read: %s\n", o.replayFile.c_str(),
                         error.c_str());
            return ExitCode::Usage;
        }
        if (o.dataDir.empty() && !run.replayData.create()) {
            std::fprintf(stderr, "quillo3d: no temporary data folder for the replay\n");
            return ExitCode::Failed;
        }
        if (o.dataDir.empty()) o.dataDir = run.replayData.path().string();
        applyReplayStart(*run.replay, o);
    }
    if (!o.recordFile.empty()) applyRecordStart(o);
    // A script that cannot be played is a usage error.
    if (!o.scriptFile.empty()) {
        run.script = readPlayerScript(o.scriptFile, {o.width, o.height, !o.headless});
        if (!run.script.error.empty()) {
            std::fprintf(stderr, "quillo3d: script %s: %s\n", o.scriptFile.c_str(), run.script.error.c_str());
            return ExitCode::Usage;
        }
    }
    if (const auto file = configPath(o.configFile); !file.empty()) setConfig(loadConfig(file));
    return std::nullopt;
}

// The data folder, locked before any file in it is written (so a second game changes
// nothing), then the log and the preferences in it.
LaunchStep openDataFolder(LaunchRun& run, const std::filesystem::path& executableDir) {
    const std::filesystem::path dataDir =
        run.o.dataDir.empty() ? Device::defaultDataPath() : std::filesystem::path(run.o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (run.folderLock.acquire(dataDir) == DataFolderLock::Result::Busy) {
        std::fprintf(stderr, "Quillo 3D is already running with this data folder\n");
        return ExitCode::AlreadyRunning;
    }
    if (!device().setDataPath(dataDir)) {
        std::fprintf(stderr, "quillo3d: the data folder %s cannot be created or written\n", dataDir.c_str());
        return ExitCode::Failed;
    }
    device().setAssetsPath(executableDir / "assets");
    log::openFile((dataDir / "quillo3d.log").string());
    prefs().open(dataDir / "prefs.json");
    return std::nullopt;
}

// The services, the HTTP transport, the ad SDK and the scenes.
void installRuntime(LaunchRun& run) {
    const LaunchOptions& o = run.o;
    // Before anything else runs, so that early errors reach the crash log too.
    run.services.emplace(installGameServices());
    if (!o.pushFile.empty()) run.services->push.setLaunchNotification(o.pushFile);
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
}

// The first scene and the saved game it starts on: the database installed, the profile, the
// mode, the level and the seed the command line asks for.
LaunchStep prepareStart(LaunchRun& run) {
    const LaunchOptions& o = run.o;
    run.firstScene = o.scene.empty() ? "Splash" : o.scene;
    if (!engine().hasScene(run.firstScene)) {
        std::fprintf(stderr, "quillo3d: there is no scene called %s\n", run.firstScene.c_str());
        return ExitCode::Usage;
    }
    // The packaged database must be installable before anything else can run.
    if (!DatabaseManager::instance().ready()) {
        std::fprintf(stderr, "quillo3d: %s\n", DatabaseManager::instance().setupError().c_str());
        return ExitCode::Failed;
    }
    // A scene started directly skips the splash's start-up; it still plays the stored profile
    // (or a new guest's), so the home and the levels show the player's real counts.
    if (run.firstScene != "Splash") {
        if (!AppManager::instance().CreatePreferenceKeys())
            log::error("Launcher: the first-start keys are not on disk");
        AppManager::instance().setupUserProfile();
    }
    if (o.mode != 0) Utillites::saveGameMode(o.mode);
    if (o.level > 0 && !startAtLevel(o.level)) return ExitCode::Failed;
    if (o.seed) gameRandom().seed(*o.seed);
    return std::nullopt;
}

// The board report: one line per board the bot meets; the bot's taps wait while it writes.
LaunchStep startBoardReport(LaunchRun& run) {
    const std::string& file = run.o.boardReportFile;
    if (file.empty()) return std::nullopt;
    run.boardFile.reset(std::fopen(file.c_str(), "w"));
    if (!run.boardFile) {
        std::fprintf(stderr, "quillo3d: the board report %s cannot be written\n", file.c_str());
        return ExitCode::Failed;
    }
    GameObject& reporter = engine().createObject("BoardReport");
    engine().dontDestroyOnLoad(reporter);
    run.holdTaps = [report = Handle<BoardReport>(&reporter.addComponent<BoardReport>(run.boardFile.get()))] {
        return report && report->waiting();
    };
    return std::nullopt;
}

void startBot(LaunchRun& run) {
    const LaunchOptions& o = run.o;
    if (o.autoplayLevels <= 0) return;
    BotOptions bot;
    bot.levels = o.autoplayLevels;
    bot.pace = o.pace;
    bot.model = o.bot;
    bot.seed = o.seed.value_or(1);
    bot.holdTaps = std::move(run.holdTaps);
    // With an account run to follow, the bot hands over after its levels instead of quitting.
    if (run.botDone) {
        bot.onDone = std::move(run.botDone);
        bot.quitWhenDone = false;
    }
    bot.onStopped = [&botStopped = run.botStopped] { botStopped = true; };
    startAutoplay(bot);
}

// What drives or watches the run besides its player: the account run, the board report, the
// bot, the level's recorder or replayer, the frame statistics and the script.
LaunchStep startDrivers(LaunchRun& run) {
    const LaunchOptions& o = run.o;
    run.accountRun = o.account.kind != AccountAction::Kind::None;
    if (run.accountRun) run.botDone = startAccountRun(o.account, o.autoplayLevels > 0);
    if (const auto stop = startBoardReport(run)) return stop;
    startBot(run);
    if (!o.recordFile.empty()) run.recorder.emplace(o.recordFile, o.seed.value_or(1));
    if (run.replay) run.replayer.emplace(std::move(*run.replay), o.replayFile);
    if (!o.statsFile.empty() && !run.stats.open(o.statsFile)) {
        std::fprintf(stderr, "quillo3d: the statistics file %s cannot be written\n", o.statsFile.c_str());
        return ExitCode::Failed;
    }
    if (!o.scriptFile.empty())
        run.player.emplace(std::move(run.script.steps),
                           o.headless ? makeDirectInputFeed() : makeWindowInputFeed(),
                           glm::vec2(o.width, o.height), o.headless);
    return std::nullopt;
}

ExitCode runInWindow(LaunchRun& run) {
    const LaunchOptions& o = run.o;
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.antialias = o.antialias;
    w.renderScale = o.renderScale;
    w.startScene = run.firstScene;
    w.seconds = o.seconds;
    w.screenshotFile = o.screenshotFile;
    // A recording in a window runs as its headless replay will: one physics step a frame
    // on a virtual clock from the fixed start, on a screen that keeps its size.
    std::optional<FrameClock> recordClock;
    if (run.recorder) {
        recordClock.emplace(VirtualClock());
        w.fixedFrameSeconds = engine().time().fixedDeltaTime;
        w.resizable = false;
    }
    if (run.stats.isOpen()) {
        run.stats.flushEachFrame(true);
        w.onFrameTimed = [&stats = run.stats](double frameSeconds, double swapSeconds) {
            stats.record(frameSeconds * 1e3, engine().lastFrameProfile(), swapSeconds * 1e3);
        };
    }
    InstalledServices& services = *run.services;
    // In a window a notification waits on its banner for a tap; headless it counts as tapped.
    sim::SimPushBanner pushBanner;
    services.push.setPresenter([&pushBanner](const PushNotification& n, std::function<void()> open) {
        pushBanner.show(n, std::move(open));
    });
    // The login shows its own dialog over the game, unless the command line named the account.
    if (!run.accountRun) presentSocialLoginOnScreens(services.socialLogin);
    // Sound plays in the window; with no audio device it falls back to a silent driver.
    // The device opens once the first frames are on screen (the splash and, with a stored
    // country, the home): opening it takes up to a tenth of a second they need not wait for.
    int framesStarted = 0;
    const int openSound = engine().frameStart.subscribe([&framesStarted] {
        if (++framesStarted == kFramesBeforeSound + 1) audio().openDevice(openMixerDevice());
    });
    const ExitCode code = runWindowed(w) == 0 ? ExitCode::Ok : ExitCode::Failed;
    engine().frameStart.unsubscribe(openSound);
    audio().closeDevice();
    services.push.setPresenter(nullptr);
    services.socialLogin.setPresenter(nullptr);
    engine().finishQuit();
    return code;
}

// Ends the run: what the drivers found decides the code when the loop itself ended well, the
// preferences are saved, and everything the launch installed is taken down again.
ExitCode finishRun(LaunchRun& run, ExitCode code) {
    // A recording the level did not finish is written now, while the engine still runs.
    run.recorder.reset();
    run.replayer.reset();
    if (run.player) {
        const ExitCode scriptCode = run.player->finish();
        if (code == ExitCode::Ok) code = scriptCode;
        run.player.reset();
    }
    // The levels asked for were not played: a run that checks them must not read it as done.
    if (run.botStopped && code == ExitCode::Ok) code = ExitCode::Failed;
    run.stats.finish();
    // What this run stored in the preferences would be gone at the next start.
    if (!prefs().save()) {
        log::userError("the preferences could not be saved; see the log");
        if (code == ExitCode::Ok) code = ExitCode::Failed;
    }
    setAdSdk(nullptr);
    removeGameServices();
    engine().reset();
    log::closeFile();
    return code;
}

}  // namespace

ExitCode launchGame(const LaunchOptions& options, const std::filesystem::path& executableDir) {
    LaunchRun run(options);
    if (const LaunchStep stop = readRunInputs(run)) return *stop;
    if (const LaunchStep stop = openDataFolder(run, executableDir)) return *stop;
    installRuntime(run);
    if (const LaunchStep stop = prepareStart(run)) return *stop;
    if (const LaunchStep stop = startDrivers(run)) return *stop;
    const ExitCode code =
        run.o.headless ? runHeadless(run.firstScene, run.o.seconds, run.stats, run.recorder || run.replayer)
                       : runInWindow(run);
    return finishRun(run, code);
}

}  // namespace q3d

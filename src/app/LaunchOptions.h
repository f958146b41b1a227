#pragma once
// The executable's command line.
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace q3d {

// How the autoplay bot plays: steady taps at --pace; careful taps like an attentive person
// (a tap every 0.8-1.5 s); sloppy is slower and sometimes taps a random object.
enum class BotModel { Steady, Careful, Sloppy };
std::optional<BotModel> parseBotModel(const std::string& name);
const char* botModelName(BotModel model);

// A scripted account run: --link facebook:ACCOUNT, --logout facebook or --link apple[:ACCOUNT].
struct AccountAction {
    enum class Kind { None, LinkFacebook, LogoutFacebook, LinkApple };
    Kind kind = Kind::None;
    std::string account;  // the simulated social login's account (LinkFacebook)
};

struct LaunchOptions {
    bool headless = false;
    std::string dataDir;
    std::string configFile;
    double seconds = 0.0;    // 0: run until quit
    int autoplayLevels = 0;  // 0: no bot
    int mode = 0;            // 0: keep the stored mode; else 800 or 900
    std::string screenshotFile;
    int width = 540;
    int height = 960;
    Antialias antialias = Antialias::Auto;  // developer: force multisampling on or off
    float renderScale = 0.0f;               // developer: the 3D pass's share of the window (0: auto)
    std::optional<unsigned> seed;
    double pace = 0.0;                // bot: seconds of game time between taps
    BotModel bot = BotModel::Steady;  // bot: how it plays
    std::string scene;                // developer: start in this scene instead of "Splash"
    std::string scriptFile;           // a scripted player's steps (app/PlayerScript.h)
    int level = 0;                    // developer: start the current mode at this level (0: the stored one)
    std::string statsFile;            // one JSON line per frame and a summary at exit
    std::string boardReportFile;      // one JSON line per level: how its settled drop lies on screen
    std::string pushFile;             // a notification that launched the game (JSON file)
    AccountAction account;            // run after start-up (and the bot's levels), then quit
    std::string recordFile;           // the first level's touches are written here
    std::string replayFile;           // a recorded level is played back headless and its end printed
    bool help = false;
};

struct ParsedLaunch {
    std::optional<LaunchOptions> options;  // empty when the line is invalid
    std::string error;                     // what was wrong, for the usage message
};

ParsedLaunch parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage();

}  // namespace q3d

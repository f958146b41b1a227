/*
 * Turns the command line's arguments into one set of options or one error text. A single pass from
 * left to right compares each argument with the known options, and an option that needs a value
 * also consumes the argument after it, whatever that looks like. The first unknown option or bad
 * value ends the pass, and the options gathered until then are dropped. Paths and scene names are
 * checked only for being non-empty; nothing is opened or looked up here.
 */
#include "app/LaunchOptions.h"

#include <charconv>

namespace q3d {
namespace {

// The number must fill the whole string: "12" passes, while "12x" stops at the x and is refused,
// as are an empty string, a leading plus or space and a value too large for int. After a refusal
// out may already hold the leading digits, so callers must not use it.
bool toInt(const std::string& s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// std::stod throws on text without a number and on one out of range, and the catch turns both into
// a plain false. Comparing used with the length refuses trailing text such as "1.5s", and negative
// values are refused too.
bool toDouble(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out >= 0.0;
    } catch (...) {
        return false;
    }
}

}  // namespace

// Compares with botModelName, so the spellings live in one place. A new model must join this list
// as well, or its name is not recognised.
std::optional<BotModel> parseBotModel(const std::string& name) {
    for (BotModel m : {BotModel::Steady, BotModel::Careful, BotModel::Sloppy}) {
        if (name == botModelName(m)) return m;
    }
    return std::nullopt;
}

const char* botModelName(BotModel model) {
    switch (model) {
        case BotModel::Careful:
            return "careful";
        case BotModel::Sloppy:
            return "sloppy";
        // Steady leaves the switch for the shared return below, which also gives a value outside
        // the enumeration a name.
        case BotModel::Steady:
            break;
    }
    return "steady";
}

std::string launchUsage() {
    return "usage: quillo3d [--headless] [--data-dir DIR] [--config FILE] [--seconds N] [--autoplay N]\n"
           "                [--pace S] [--mode 800|900] [--screenshot FILE] [--size WxH] [--seed N]\n"
           "                [--scene NAME] [--script FILE] [--level N] [--stats FILE] [--board-report FILE]\n"
           "                [--push FILE] [--bot steady|careful|sloppy] [--record FILE] [--replay FILE]\n"
           "                [--link facebook:ACCOUNT | --link apple[:ACCOUNT] | --logout facebook]\n"
           "                [--antialias auto|on|off] [--render-scale auto|1|0.5]\n";
}

ParsedLaunch parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    auto fail = [](std::string why) { return ParsedLaunch{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index, so the value is not read again as an option: for "--seconds
        // 5" i steps onto "5" and the loop then goes on behind it. With nothing left it returns
        // false and leaves out untouched.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag; parsing goes on, so a bad option after it still gives an error.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--config") {
            if (!value(o.configFile) || o.configFile.empty()) return fail("--config needs a file");
        } else if (a == "--push") {
            if (!value(o.pushFile) || o.pushFile.empty()) return fail("--push needs a notification file");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--stats") {
            if (!value(o.statsFile) || o.statsFile.empty()) return fail("--stats needs a file");
        } else if (a == "--board-report") {
            if (!value(o.boardReportFile) || o.boardReportFile.empty())
                return fail("--board-report needs a file");
        } else if (a == "--level") {
            if (!value(v) || !toInt(v, o.level) || o.level < 1) return fail("--level needs a level number");
        } else if (a == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile) || o.screenshotFile.empty())
                return fail("--screenshot needs a file");
        } else if (a == "--seconds") {
            if (!value(v) || !toDouble(v, o.seconds)) return fail("--seconds needs a number of seconds");
        } else if (a == "--pace") {
            if (!value(v) || !toDouble(v, o.pace)) return fail("--pace needs a number of seconds");
        } else if (a == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty()) return fail("--replay needs a file");
            // A replay implies headless wherever it stands in the list, as no option turns
            // headless off again.
            o.headless = true;
        } else if (a == "--antialias") {
            // A missing value becomes an empty string, which matches no choice and so ends in the
            // same error as a wrong one.
            const std::string choice = value(v) ? v : "";
            if (choice == "auto") {
                o.antialias = Antialias::Auto;
            } else if (choice == "on") {
                o.antialias = Antialias::On;
            } else if (choice == "off") {
                o.antialias = Antialias::Off;
            } else {
                return fail("--antialias is auto, on or off");
            }
        } else if (a == "--render-scale") {
            // auto, or the share of the window's width and height the 3D pass draws at.
            double share = 0.0;
            const std::string choice = value(v) ? v : "";
            if (choice == "auto") {
                // Zero stands for auto and cannot be mistaken for a share, since the smallest one
                // accepted is 0.25.
                o.renderScale = 0.0f;
            } else if (toDouble(choice, share) && share >= 0.25 && share <= 1.0) {
                o.renderScale = static_cast<float>(share);
            } else {
                return fail("--render-scale is auto or a share of the window from 0.25 to 1");
            }
        } else if (a == "--bot") {
            const std::optional<BotModel> m = value(v) ? parseBotModel(v) : std::nullopt;
            if (!m) return fail("--bot is steady, careful or sloppy");
            o.bot = *m;
        } else if (a == "--link" || a == "--logout") {
            // Any second account option is refused, even a repeat of the first, because only one
            // action is kept.
            if (o.account.kind != AccountAction::Kind::None) return fail("only one --link or --logout");
            const bool link = a == "--link";
            if (!value(v)) v.clear();
            // The sizes 6 and 9 are the lengths of "apple:" and "facebook:", so at least one
            // character must follow the colon: "apple:x1" gives the account "x1", while a bare
            // "apple:" falls through to the error.
            if (link && v == "apple") {
                o.account.kind = AccountAction::Kind::LinkApple;
            } else if (link && v.starts_with("apple:") && v.size() > 6) {
                o.account = {AccountAction::Kind::LinkApple, v.substr(6)};
            } else if (link && v.starts_with("facebook:") && v.size() > 9) {
                o.account = {AccountAction::Kind::LinkFacebook, v.substr(9)};
            } else if (!link && v == "facebook") {
                o.account.kind = AccountAction::Kind::LogoutFacebook;
            } else {
                return fail(link ? "--link is facebook:ACCOUNT, apple or apple:ACCOUNT"
                                 : "--logout is facebook");
            }
        } else if (a == "--autoplay") {
            if (!value(v) || !toInt(v, o.autoplayLevels) || o.autoplayLevels < 1)
                return fail("--autoplay needs a number of levels");
        } else if (a == "--mode") {
            if (!value(v) || !toInt(v, o.mode) || (o.mode != 800 && o.mode != 900))
                return fail("--mode is 800 (triple) or 900 (pair)");
        } else if (a == "--seed") {
            // Read as a signed int first, so "-1" is refused instead of wrapping round to a huge
            // unsigned seed.
            int seed = 0;
            if (!value(v) || !toInt(v, seed) || seed < 0) return fail("--seed needs a whole number");
            o.seed = static_cast<unsigned>(seed);
        } else if (a == "--size") {
            // For "540x960" the x is at 3, giving width 540 and height 960. A missing value counts
            // as no x, and that test comes first because the substr calls need a real position. A
            // second x fails in toInt.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !toInt(v.substr(0, x), o.width) ||
                !toInt(v.substr(x + 1), o.height) || o.width < 160 || o.height < 160 || o.width > 8192 ||
                o.height > 8192)
                return fail("--size needs WxH, for example 540x960");
        } else {
            return fail("unknown option " + a);
        }
    }
    // Reached only when every argument was accepted. A repeated option other than the account ones
    // keeps its last value.
    return ParsedLaunch{o, {}};
}

}  // namespace q3d

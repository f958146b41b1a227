/*
 * Checks how a list of command-line words becomes a set of launch options. Each parse yields
 * either options or an error text, so tests of good lines assert that the options exist before
 * reading them, and the test of bad lines expects no options and a non-empty reason. The parser is
 * called directly with word lists, without starting the app. Together the tests cover values,
 * ranges, combinations and the defaults that apply when an option is left out.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace q3d {
namespace {

// Puts many options on one line, so it also shows that each takes just its own value and leaves
// the next word alone. The replay, record, account, antialias and render-scale options have their
// own tests below.
TEST(LaunchOptionsTest, ReadsEveryOption) {
    auto p =
        parseLaunchOptions({"--headless", "--data-dir",   "/tmp/d",  "--config", "c.json",      "--seconds",
                            "8",          "--autoplay",   "30",      "--pace",   "1.5",         "--mode",
                            "900",        "--screenshot", "s.png",   "--size",   "720x1280",    "--seed",
                            "7",          "--scene",      "Sandbox", "--script", "home.script", "--level",
                            "545",        "--stats",      "f.jsonl", "--bot",    "sloppy"});
    // The assertion must stay ahead of the dereference below, since the options are empty when
    // parsing fails; the parser's error is printed in that case.
    ASSERT_TRUE(p.options) << p.error;
    const LaunchOptions& o = *p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_DOUBLE_EQ(o.seconds, 8.0);
    EXPECT_EQ(o.autoplayLevels, 30);
    EXPECT_DOUBLE_EQ(o.pace, 1.5);
    EXPECT_EQ(o.mode, 900);
    EXPECT_EQ(o.screenshotFile, "s.png");
    // The single word "720x1280" is split at the x, width first.
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "Sandbox");
    EXPECT_EQ(o.scriptFile, "home.script");
    EXPECT_EQ(o.level, 545);
    EXPECT_EQ(o.statsFile, "f.jsonl");
    EXPECT_EQ(o.bot, BotModel::Sloppy);
    // --record is not on the line, so its file name must stay empty.
    EXPECT_TRUE(o.recordFile.empty());
}

TEST(LaunchOptionsTest, AReplayIsHeadlessAndARecordingNamesItsFile) {
    auto p = parseLaunchOptions({"--replay", "run.jsonl"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->replayFile, "run.jsonl");
    // The line does not contain --headless; giving a replay file switches it on by itself.
    EXPECT_TRUE(p.options->headless);
    p = parseLaunchOptions({"--headless", "--autoplay", "1", "--record", "out.jsonl"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->recordFile, "out.jsonl");
}

TEST(LaunchOptionsTest, RejectsBadLinesWithAReason) {
    // The rows cover an unknown option, values missing at the end of the line, words that are no
    // number and numbers out of range. "3s" and "0.5x" begin with a valid number, so the whole
    // word must be read, not just its start. "10x10" is well formed but refused as a size.
    // Facebook needs an account name after the colon, google is no known service, and linking and
    // logging out cannot share one line.
    const std::vector<std::vector<std::string>> bad = {{"--frobnicate"},
                                                       {"--mode", "700"},
                                                       {"--size", "540"},
                                                       {"--size", "10x10"},
                                                       {"--seconds", "-1"},
                                                       {"--autoplay", "0"},
                                                       {"--autoplay"},
                                                       {"--data-dir"},
                                                       {"--seed", "x"},
                                                       {"--seconds", "3s"},
                                                       {"--scene"},
                                                       {"--script"},
                                                       {"--level", "0"},
                                                       {"--level", "x"},
                                                       {"--stats"},
                                                       {"--bot"},
                                                       {"--bot", "fast"},
                                                       {"--link"},
                                                       {"--link", "facebook:"},
                                                       {"--link", "google"},
                                                       {"--logout", "apple"},
                                                       {"--link", "apple", "--logout", "facebook"},
                                                       {"--record"},
                                                       {"--replay"},
                                                       {"--antialias"},
                                                       {"--antialias", "4"},
                                                       {"--render-scale"},
                                                       {"--render-scale", "0.2"},
                                                       {"--render-scale", "2"},
                                                       {"--render-scale", "half"},
                                                       {"--render-scale", "0.5x"}};
    for (const auto& line : bad) {
        auto p = parseLaunchOptions(line);
        // Only the first word is printed on failure, so several rows look alike in the output; the
        // option's name narrows the search but does not single out the row.
        EXPECT_FALSE(p.options) << line[0];
        EXPECT_FALSE(p.error.empty()) << line[0];
    }
}

TEST(LaunchOptionsTest, ReadsTheAccountRuns) {
    struct Case {
        std::vector<std::string> line;
        AccountAction::Kind kind;
        std::string account;
    };
    // The text after the colon becomes the account. Apple may come without one, which leaves the
    // account empty, and a line without account options gives the kind None.
    for (const Case& c : {Case{{"--link", "facebook:alice"}, AccountAction::Kind::LinkFacebook, "alice"},
                          Case{{"--link", "apple"}, AccountAction::Kind::LinkApple, ""},
                          Case{{"--link", "apple:bob"}, AccountAction::Kind::LinkApple, "bob"},
                          Case{{"--logout", "facebook"}, AccountAction::Kind::LogoutFacebook, ""},
                          Case{{}, AccountAction::Kind::None, ""}}) {
        auto p = parseLaunchOptions(c.line);
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->account.kind, c.kind);
        EXPECT_EQ(p.options->account.account, c.account);
    }
}

TEST(LaunchOptionsTest, ReadsTheAntialiasChoice) {
    // "auto" gives the same value as leaving the option out, so only the "on" and "off" rows show
    // that the word is really read.
    for (const auto& [word, choice] : {std::pair{"auto", Antialias::Auto}, std::pair{"on", Antialias::On},
                                       std::pair{"off", Antialias::Off}}) {
        auto p = parseLaunchOptions({"--antialias", word});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->antialias, choice) << word;
    }
}

TEST(LaunchOptionsTest, ReadsTheRenderScale) {
    // "auto" is stored as 0, which is therefore no scale but the sign that none was chosen. The
    // accepted range is tested at 0.25 and 1, while the bad lines above try 0.2 and 2. Comparing
    // floats with == works here because 0.25, 0.5, 0.75 and 1 are exact in binary; a value such as
    // 0.3 would need more care.
    for (const auto& [word, share] : {std::pair{"auto", 0.0f}, std::pair{"1", 1.0f}, std::pair{"0.5", 0.5f},
                                      std::pair{"0.25", 0.25f}, std::pair{"0.75", 0.75f}}) {
        auto p = parseLaunchOptions({"--render-scale", word});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->renderScale, share) << word;
    }
}

// An empty line is valid and yields a complete set of defaults. The window of 540 by 960 has a
// 9:16 shape, and both graphics choices start at the same values that "auto" gives.
TEST(LaunchOptionsTest, DefaultsToAPortraitWindow) {
    auto p = parseLaunchOptions({});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->width, 540);
    EXPECT_EQ(p.options->height, 960);
    EXPECT_FALSE(p.options->headless);
    EXPECT_EQ(p.options->bot, BotModel::Steady);
    EXPECT_EQ(p.options->antialias, Antialias::Auto);
    EXPECT_EQ(p.options->renderScale, 0.0f) << "chosen by the renderer";
}

}  // namespace
}  // namespace q3d

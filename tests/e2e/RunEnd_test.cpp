// End-to-end: runs that cannot go on end at once and say why, instead of running for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"
#include "app/ScriptPlayer.h"
#include "platform/orm.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

const char* const kSilent = "SDL_AUDIODRIVER=dummy";
// A guard of game time: a run that would never end stops here and the test sees it did not stop itself.
const char* const kGameTimeGuard = " --seconds 120 ";

class RunEndTest : public ExecutableTest {
  protected:
    // A data folder that has been through one session, then has its profile changed.
    void seedProfile(const std::string& update) {
        ASSERT_EQ(runGame(kSilent, "--headless --seconds 1 " + dataDir()).exitCode, 0);
        Database db;
        ASSERT_TRUE(db.open(dir() / "data" / "db.sqlite"));
        ASSERT_TRUE(db.execute("UPDATE UserProfile SET " + update));
    }
};

TEST_F(RunEndTest, TheBotWithNothingToPlayStopsAtOnceSayingWhy) {
    struct Case {
        const char* name;
        const char* update;  // nullptr: a fresh folder started past the last level
        const char* args;
        const char* line;
    } cases[] = {
        {"pastTheLastLevel", nullptr, "--level 9000",
         R"({"autoplay":"stopped","reason":"no_level","level":9000})"},
        {"levelZero", "curLevel = 0", "", R"({"autoplay":"stopped","reason":"no_level","level":0})"},
        {"levelBelowZero", "curLevel = -4", "", R"({"autoplay":"stopped","reason":"no_level","level":-4})"},
        {"noLives", "lives = 0", "", R"({"autoplay":"stopped","reason":"no_lives","level":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir() / "data");
        if (c.update) seedProfile(c.update);
        const fs::path stats = dir() / "stats.jsonl";
        const GameRun r = runGame(kSilent, std::string("--headless --autoplay 3") + kGameTimeGuard + c.args +
                                               " --stats '" + stats.string() + "' " + dataDir());
        EXPECT_EQ(r.exitCode, 1) << r.errors;
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0], c.line);
        // It stopped within seconds of game time, so its frame log is small.
        EXPECT_LT(fs::file_size(stats), 2'000'000u);
    }
}

TEST_F(RunEndTest, AScriptWithoutStepsIsAUsageError) {
    std::ofstream(dir() / "empty.script") << "# nothing here\n\n";
    const GameRun r = runGame(kSilent, std::string("--headless") + kGameTimeGuard + "--script '" +
                                           (dir() / "empty.script").string() + "' " + dataDir());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("the script has no steps"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(dir() / "data")) << "nothing ran";
}

TEST_F(RunEndTest, AHeadlessScriptWithoutQuitEndsASecondAfterItsLastStep) {
    std::ofstream(dir() / "tap.script") << "at 1 tap 270 900\nat 2 tap 5 5\n";
    const fs::path stats = dir() / "stats.jsonl";
    const GameRun r = runGame(kSilent, std::string("--headless") + kGameTimeGuard + "--script '" +
                                           (dir() / "tap.script").string() + "' --stats '" + stats.string() +
                                           "' " + dataDir());
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("script line 2 was the last step and there is no quit: the run ends"),
              std::string::npos)
        << r.errors;
    // One line a frame at 60 frames a second, and a summary: the run lasted about three seconds.
    std::ifstream in(stats);
    int frames = 0;
    for (std::string line; std::getline(in, line);) ++frames;
    const double lastStep = 2.0;
    EXPECT_NEAR(frames / 60.0, lastStep + ScriptPlayer::EndAfterLastStepSeconds, 0.1);
}

}  // namespace
}  // namespace q3d::test

// The board report of the real executable: a sample of levels of both modes at phone, tablet
// and landscape sizes, each read once its drop has settled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

// Starts the executable once per sample level, has it write a board report, and compares that JSON
// line with the requested level, mode and size and with limits on where the objects lie. A second
// test gives it a report path that cannot be opened.
TEST_F(ExecutableTest, TheSettledDropOfSampleLevelsLiesInsideTheBoardAndSpreadsOverTheFloor) {
    struct Case {
        const char* scene;
        int mode;
        int level;
        const char* size;
    } cases[] = {
        {"NewGameMode", 800, 1, "540x960"},     {"NewGameMode", 800, 250, "1080x1920"},
        {"NewGameMode", 800, 3500, "540x960"},  {"NewGameMode", 800, 4895, "1536x2048"},
        {"NewGameMode", 800, 4895, "1280x720"}, {"Game", 900, 250, "540x960"},
        {"Game", 900, 3500, "1536x2048"},       {"Game", 900, 4850, "1280x720"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.scene) + " " + std::to_string(c.level) + " " + c.size;
        // Removes the previous run's saved state. The report lies outside this folder and stays,
        // so the one-line check at the end also requires each run to replace the old report.
        fs::remove_all(dir_ / "data");
        const fs::path report = dir_ / "board.jsonl";
        const GameRun r =
            runGame("SDL_AUDIODRIVER=dummy", "--headless " + dataDir() + " --scene " + c.scene + " --mode " +
                                                 std::to_string(c.mode) + " --level " +
                                                 std::to_string(c.level) + " --size " + c.size +
                                                 " --seconds 10 --board-report '" + report.string() + "'");
        // Stops at the first failed run, since its report would be absent or left over from the
        // case before.
        ASSERT_EQ(r.exitCode, 0) << what << ": " << r.errors;
        std::ifstream in(report);
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << what << ": nothing reported";
        const nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_EQ(j.at("level"), c.level) << what;
        EXPECT_EQ(j.at("mode"), c.mode) << what;
        EXPECT_EQ(j.at("size"), c.size) << what;
        EXPECT_GT(j.at("objects").get<int>(), 0) << what;
        EXPECT_EQ(j.at("outside"), 0) << what << ": " << line;
        // Spread is judged from 30 objects up: a board of 29 skips the check, one of 30 must reach
        // 0.7.
        if (j.at("objects").get<int>() >= 30) {
            EXPECT_GE(j.at("spread").get<double>(), 0.7) << what << ": " << line;
        }
        EXPECT_FALSE(std::getline(in, line)) << what << ": one level, one line";
    }
}

TEST_F(ExecutableTest, ABoardReportThatCannotBeWrittenEndsTheStartWithAFailure) {
    // The "missing" folder is never created, so the report file cannot be opened inside it.
    const GameRun r = runGame("", "--headless --seconds 1 " + dataDir() + " --board-report '" +
                                      (dir_ / "missing" / "board.jsonl").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("the board report"), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace q3d::test

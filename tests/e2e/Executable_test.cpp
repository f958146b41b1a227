// End-to-end: the real executable, as a player or CI starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "platform/core/DataFolderLock.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

TEST_F(ExecutableTest, HeadlessBotWinsTheFirstLevelsOfBothModes) {
    struct Case {
        const char* mode;
        const char* expect;
    } cases[] = {{"800", "\"mode\":800"}, {"900", "\"mode\":900"}};
    for (const Case& c : cases) {
        // Both modes use the same data folder, so it is removed to keep the first mode's progress
        // out of the second run.
        fs::remove_all(dir_ / "data");
        const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless " + dataDir() + " --mode " + c.mode +
                                                               " --autoplay 3 --pace 1.2 --seed 3");
        EXPECT_EQ(r.exitCode, 0) << c.mode;
        // The run prints one line for each level played, so --autoplay 3 gives three. A different
        // count stops the test here.
        ASSERT_EQ(r.lines.size(), 3u) << c.mode;
        for (const std::string& line : r.lines) {
            EXPECT_NE(line.find("\"outcome\":\"won\""), std::string::npos) << line;
            EXPECT_NE(line.find(c.expect), std::string::npos) << line;
        }
    }
}

TEST_F(ExecutableTest, AccountRunsWithoutABackendReportAFailureOnOneLineAndQuit) {
    // No backend and no token secret here, and Sign in with Apple is not offered on this platform.
    for (const char* run : {"--link apple", "--link facebook:alice"}) {
        fs::remove_all(dir_ / "data");
        const GameRun r =
            runGame("SDL_AUDIODRIVER=dummy", std::string("--headless --seconds 30 ") + run + " " + dataDir());
        // A failed link is a reported result, not a failed run: the exit code stays 0 and the
        // failure is carried by the status of -100 in the line.
        EXPECT_EQ(r.exitCode, 0) << run;
        ASSERT_EQ(r.lines.size(), 1u) << run;
        EXPECT_NE(r.lines[0].find("\"status\":-100"), std::string::npos) << r.lines[0];
        // The line still describes the player, who is at level 1 because the data folder was new.
        EXPECT_NE(r.lines[0].find("\"curLevel\":1"), std::string::npos) << r.lines[0];
    }
}

TEST_F(ExecutableTest, BadCommandLinesAndDataFoldersFailWithTheirExitCodes) {
    // Exit code 2 stands for a command line that cannot be carried out, be it an unknown option or
    // an unknown scene name. The data folder failure below gives 1 instead.
    EXPECT_EQ(runGame("", "--frobnicate").exitCode, 2);
    EXPECT_EQ(runGame("", "--headless --scene NoSuchScene " + dataDir()).exitCode, 2);
    // A data folder that cannot be created: its parent is a plain file.
    std::FILE* f = std::fopen((dir_ / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(
        runGame("", "--headless --seconds 1 --data-dir '" + (dir_ / "file" / "data").string() + "'").exitCode,
        1);
}

TEST_F(ExecutableTest, ARunQuitsCleanlyAfterItsSecondsOnTheDefaults) {
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 8 " + dataDir());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errors, "") << "log lines reached stderr";
    EXPECT_TRUE(r.lines.empty()) << "nobody asked for output";
    // Both files must be on disk once the process has ended, although the run was given nothing
    // but a time limit and a folder.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "db.sqlite"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.json"));
}

TEST_F(ExecutableTest, PreferencesThatCannotBeSavedEndTheRunWithAFailure) {
    // The store writes through "prefs.json.tmp"; a folder of that name (not empty, so it is
    // not cleared away at start-up) makes every save fail.
    const fs::path blocker = dir_ / "data" / "prefs.json.tmp";
    // This creates the data folder too, so the game starts on an existing folder in which only the
    // temporary name is taken.
    fs::create_directories(blocker);
    std::ofstream(blocker / "keep") << "x";
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 2 " + dataDir());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors, "quillo3d: the preferences could not be saved; see the log\n");
    // Since the temporary file is written first, a failed save must not leave a prefs.json behind.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.json"));
}

TEST_F(ExecutableTest, ASecondGameOnAHeldDataFolderSaysSoAndTouchesNothing) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    DataFolderLock firstGame;
    // The test process itself plays the first game. The executable is a separate process, so it
    // meets the lock as a second start would.
    ASSERT_EQ(firstGame.acquire(data), DataFolderLock::Result::Held);
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 2 " + dataDir());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.errors, "Quillo 3D is already running with this data folder\n");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(data)) files.push_back(entry.path().filename().string());
    // Only the lock file from the acquire above may be there. A db.sqlite or prefs.json would mean
    // that the refused run had gone on to open its storage.
    EXPECT_EQ(files, std::vector<std::string>{DataFolderLock::FileName});

    // Releasing the lock is enough for the same folder to be accepted, so the refused run leaves
    // nothing that blocks a later start.
    firstGame.release();
    EXPECT_EQ(runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 1 " + dataDir()).exitCode, 0);
}

TEST_F(ExecutableTest, AConfigurationWithAnOutOfRangeNumberRunsOnTheDefaultsWithAMessage) {
    const fs::path config = dir_ / "config.json";
    // The largest double is about 1.8e308, so 1e999 is well-formed JSON whose value does not fit.
    // The key's name does not matter: the file as a whole counts as unreadable.
    std::ofstream(config) << R"({"unused":1e999})";
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy",
                              "--headless --seconds 1 --config '" + config.string() + "' " + dataDir());
    // An unreadable configuration is not fatal. The run ends normally, and the message on stderr
    // names the file.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.errors.find("quillo3d: Config " + config.string() + ": cannot be read"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("using defaults"), std::string::npos) << r.errors;
}

TEST_F(ExecutableTest, AWindowedSandboxRunWritesAScreenshotThatIsNotBlank) {
    const fs::path shot = dir_ / "sandbox.png";
    const GameRun r = runGame(
        kOffscreenWindow, "--scene Sandbox --seconds 2 --screenshot '" + shot.string() + "' " + dataDir());
    // Without a successful run there may be no picture to read, so the test stops here on failure.
    ASSERT_EQ(r.exitCode, 0);
    int w = 0, h = 0;
    // Many different colours: the objects, walls and widgets were drawn, not one clear colour.
    const int distinct = distinctColours(shot, w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_GT(distinct, 200);
}

}  // namespace
}  // namespace q3d::test

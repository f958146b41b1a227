// End-to-end: the scripted player drives the real executable, headless and in a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

const char* const kHeadless = "SDL_AUDIODRIVER=dummy";

// Quoted for the shell command that runGame builds, so the path may hold spaces but no single
// quote.
std::string scriptArg(const fs::path& file) { return "--script '" + file.string() + "'"; }

// The program echoes the steps it plays to standard error with their script line, so finding the
// tap and the final quit there shows that the run got through the script.
TEST_F(ExecutableTest, AHeadlessScriptPlaysFromTheHomeIntoTheFirstLevel) {
    const GameRun r =
        runGame(kHeadless, "--headless " + dataDir() + " " +
                               scriptArg(sourceFile("tests/e2e/scripts/home-to-level1.script")));
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("script line 5: at 6.5 tap 270 680"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("script line 9: at 10 quit"), std::string::npos) << r.errors;
    // A failed expectation is reported with this word, as the test for exit code 4 shows, so it
    // must not appear.
    EXPECT_EQ(r.errors.find("expected"), std::string::npos) << r.errors;
}

TEST_F(ExecutableTest, TheBackKeyOnTheHomeOffersToQuitAndQuitEndsTheGameCleanly) {
    const GameRun r = runGame(kHeadless, "--headless " + dataDir() + " " +
                                             scriptArg(sourceFile("tests/e2e/scripts/back-quits.script")));
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    // The text stops at the decimal point, so an end from 8.0 up to just below 9 seconds matches
    // and the exact frame does not matter.
    EXPECT_NE(r.errors.find("script line 6: the run ended at 8."), std::string::npos) << r.errors;
}

// Exit code 4 sets a script whose expectation failed apart from one that could not be played,
// which gives 2.
TEST_F(ExecutableTest, AFailedExpectationExitsWithFourAndSaysWhatWasFound) {
    const GameRun r =
        runGame(kHeadless, "--headless " + dataDir() + " " +
                               scriptArg(sourceFile("tests/e2e/scripts/home-is-not-splash.script")));
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.errors.find("line 2: expected the scene Splash, found Main"), std::string::npos) << r.errors;
}

TEST_F(ExecutableTest, AScriptThatCannotBePlayedIsAUsageErrorBeforeAnythingRuns) {
    std::ofstream(dir() / "bad.script") << "at 1 tap 270 900\nat 2 wave\n";
    std::ofstream(dir() / "wide.script") << "at 1 tap 600 100\n";
    const struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--headless " + scriptArg(dir() / "bad.script"), "line 2: unknown step \"wave\""},
        {"--headless " + scriptArg(dir() / "wide.script"),
         "line 1: a position is outside the 540x960 window"},
        {"--headless --size 720x1280 --seconds 1 " + scriptArg(dir() / "wide.script"), nullptr},
        {"--headless " + scriptArg(sourceFile("docs/screenshots/home-and-level1.script")),
         "line 5: a headless run draws nothing"},
        {"--headless " + scriptArg(dir() / "missing.script"), "cannot be read"},
    };
    for (const Case& c : cases) {
        // The case that plays may leave a data folder behind, and the check below takes a data
        // folder as proof that something ran, so each case starts without one.
        fs::remove_all(dir() / "data");
        const GameRun r = runGame(kHeadless, c.args + " " + dataDir());
        if (!c.says) {
            EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.errors;  // the wider window takes the tap
            continue;
        }
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
        EXPECT_FALSE(fs::exists(dir() / "data")) << "nothing ran: " << c.args;
    }
}

TEST_F(ExecutableTest, TheScreenshotScriptPicturesTheHomeAndTheFirstLevel) {
    const GameRun r = runGame(
        kOffscreenWindow, dataDir() + " " + scriptArg(sourceFile("docs/screenshots/home-and-level1.script")));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const char* picture : {"home.png", "level1.png"}) {
        int w = 0, h = 0;
        // A flat picture counts as 1 colour and an unreadable one as -1, so both fail here.
        EXPECT_GT(distinctColours(dir() / picture, w, h), 100)
            << picture << " shows more than a clear colour";
        EXPECT_EQ(w, 540) << picture;
        EXPECT_EQ(h, 960) << picture;
    }
    // Different file sizes mean different contents: the second picture is not the home page taken
    // again.
    EXPECT_NE(fs::file_size(dir() / "home.png"), fs::file_size(dir() / "level1.png"));
}

// A screenshot goes where its path points, as the README says: up from the working folder or anywhere.
TEST_F(ExecutableTest, AScriptScreenshotLandsWhereItsPathPoints) {
    // One level below the test's folder, so that ../up.png still lands inside it, where TearDown
    // removes it.
    const fs::path work = dir() / "work";
    fs::create_directories(work);
    fs::create_directories(dir() / "elsewhere");
    const fs::path absolute = dir() / "elsewhere" / "absolute.png";
    std::ofstream(dir() / "shots.script")
        << "at 1 screenshot ../up.png\nat 1 screenshot " << absolute.string() << "\nat 1.5 quit\n";
    // The script is passed by its full path because this run starts in work, not in the folder
    // that holds the script.
    const GameRun r = runGame(kOffscreenWindow, dataDir() + " " + scriptArg(dir() / "shots.script"), work);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(fs::exists(dir() / "up.png")) << "relative to the working folder " << dir();
    EXPECT_TRUE(fs::exists(absolute));
}

}  // namespace
}  // namespace q3d::test

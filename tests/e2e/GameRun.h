#pragma once
// Runs the real executable as a player or CI starts it, each test in its own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace q3d::test {

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

class ExecutableTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs quillo3d in dir() (or in workingDir) with the given environment and arguments (all
    // test-made, no outside input reaches the shell).
    GameRun runGame(const std::string& env, const std::string& args,
                    const std::filesystem::path& workingDir = {}) const;
    std::string dataDir() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }
    const std::filesystem::path& dir() const { return dir_; }
    // A file of the source tree, e.g. "docs/screenshots/home.script".
    static std::filesystem::path sourceFile(const std::string& relative);

    std::filesystem::path dir_;
};

// The windowed run without a display: SDL's offscreen driver, no sound device. Mesa's driver
// libraries leak in ways the leak checker cannot attribute.
inline const char* const kOffscreenWindow =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";

// How many distinct colours (5 bits a channel) a PNG holds; -1 when it cannot be read.
// width and height receive its size.
int distinctColours(const std::filesystem::path& png, int& width, int& height);

// The mean difference of two PNGs of one size, per channel and pixel (0 alike, 255 opposite);
// -1 when either cannot be read or their sizes differ.
double meanDifference(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace q3d::test

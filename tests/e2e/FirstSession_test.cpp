// End-to-end: a fresh install's first session, headless and in a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameRun.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

std::string readLog(const fs::path& data) {
    std::ifstream in(data / "quillo3d.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With no install age and no ad fill, nothing reaches the event bus during the splash; the
// bus must be there anyway, through the splash, the home and two levels with their ad breaks.
TEST_F(ExecutableTest, AFirstSessionNeverRunsWithoutTheEventBus) {
    struct Case {
        const char* name;
        const char* env;
        const char* args;
    } cases[] = {
        {"headless", "SDL_AUDIODRIVER=dummy", "--headless --seconds 240 --autoplay 2 --pace 1.2"},
        {"window", kOffscreenWindow, "--seconds 8"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "data");
        const GameRun r = runGame(c.env, std::string(c.args) + " " + dataDir());
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.errors;
        const std::string log = readLog(dir_ / "data");
        EXPECT_FALSE(log.empty()) << c.name << ": the session wrote no log";
        EXPECT_EQ(log.find("EventBusManager"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace q3d::test

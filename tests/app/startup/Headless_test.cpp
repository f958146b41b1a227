// The headless executable's run against a configured backend.
#include <gtest/gtest.h>

#include <fstream>

#include "app/ExitCode.h"
#include "app/LaunchOptions.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "scenes/Launcher.h"
#include "support/AppTest.h"

namespace q3d::test {
namespace {

// Runs the launcher in-process for eight seconds against a backend double, then checks the last
// scene loaded and the calls the backend received.
class HeadlessRunTest : public AppTest {};

TEST_F(HeadlessRunTest, EightSecondsOfStartUpSendTheStartUpCallsAndReachMain) {
    BackendDouble& backend = startBackend();
    const auto configFile = dataDir() / "config.json";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before launchGame gets its path.
    std::ofstream(configFile) << R"({"kovaApiServerUrl":")" << backend.baseUrl()
                              << R"(","network":"online"})";
    LaunchOptions o;
    o.headless = true;
    o.seconds = 8;
    o.dataDir = dataDir().string();
    o.configFile = configFile.string();
    std::string lastScene;
    // Each load overwrites lastScene, leaving the final one. The hook refers to a local, so it is
    // removed before the test ends.
    const int hook = engine().sceneLoaded.subscribe([&](Scene& s) { lastScene = s.name(); });
    EXPECT_EQ(launchGame(o, device().assetsPath().parent_path()), ExitCode::Ok);
    engine().sceneLoaded.unsubscribe(hook);
    EXPECT_EQ(lastScene, "Main");
    for (const char* call : {"SaveUserProfile", "updateUserDeviceInfo", "saveUserSession", "GetConfigs"}) {
        EXPECT_FALSE(backend.requestsFor(call).empty()) << call;
    }
}

}  // namespace
}  // namespace q3d::test

/*
 * Prepares the files and the process state that a game test starts from, and clears them away
 * again. packagedAssets fills the assets folder under suiteRoot once, by copying the build's
 * output or else by building from the content files. startFreshGame points the device at that
 * folder and resets the process, and endGame reverses this after the test.
 */
#include "support/TestAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "app/AppManager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "scenes/GameServices.h"
#include "storage/AdPacingWrite.h"
#include "storage/DatabaseManager.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PackagedDatabaseBuilder.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"

namespace q3d::test {
namespace {

struct CleanUp : ::testing::Environment {
    void TearDown() override {
        // The error code overload does not throw, so a folder that cannot be removed does not fail
        // the run.
        std::error_code ec;
        std::filesystem::remove_all(suiteRoot(), ec);
    }
};
// The initialiser runs before main, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
[[maybe_unused]] const auto* cleanUp = ::testing::AddGlobalTestEnvironment(new CleanUp);

}  // namespace

std::filesystem::path suiteRoot() {
    // A static local runs the lambda once; later calls return the same path. The process id keeps
    // programs running side by side apart.
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("q3d_test_" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        return dir;
    }();
    return root;
}

std::filesystem::path packagedAssets() {
    namespace fs = std::filesystem;
    fs::path assets = suiteRoot() / "assets";
    // The database file marks the folder as filled, so later calls return at once.
    if (fs::exists(assets / "db.sqlite")) return assets;
    // Every test runs in its own process: copying the build's packaged assets is much faster than
    // building them again, and the copy keeps the build's own files safe from the test.
    if (const char* binDir = std::getenv("Q3D_BINARY_DIR")) {
        const fs::path built = fs::path(binDir) / "assets";
        std::error_code ec;
        if (fs::exists(built / "db.sqlite")) {
            fs::create_directories(assets, ec);
            fs::copy(built, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            // A failed copy falls through to the build below, which writes into the same folder.
            if (!ec) return assets;
        }
    }
    const fs::path content = fs::path(Q3D_SOURCE_DIR) / "content";
    fs::create_directories(assets);
    const DbResult r = PackagedDatabaseBuilder::build(content, assets / "db.sqlite");
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
    // path still returned.
    EXPECT_TRUE(r) << r.error;
    fs::copy(content, assets / "content", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return assets;
}

void startFreshGame(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    // On failure this returns early, with the services not installed; callers look at
    // HasFatalFailure before going on.
    ASSERT_TRUE(device().setDataPath(dataDir));
    device().setAssetsPath(packagedAssets());
    // The machine's own region setting stays out of the tests; a test of it sets one.
    device().setRegionCode("");
    prefs().open("");
    prefs().deleteAll();
    // Process state is reset before the services are installed, so they start from clean globals.
    resetProcessState();
    installGameServices();
    log::setStderr(false);
}

void endGame(const std::filesystem::path& dataDir) {
    log::setStderr(true);
    resetProcessState();
    removeGameServices();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void storeTripleLevels(const std::vector<GameLevel>& rows) {
    std::vector<GameLevel3x> triple;
    for (const GameLevel& r : rows) {
        GameLevel3x t;
        // Assigns the GameLevel part alone; the fields GameLevel3x adds keep their initial values.
        static_cast<GameLevel&>(t) = r;
        triple.push_back(t);
    }
    ASSERT_TRUE(DatabaseManager::instance().insertGameLevels3x(triple));
}

}  // namespace q3d::test

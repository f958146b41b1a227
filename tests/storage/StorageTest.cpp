/*
 * Builds and takes down the surroundings of one storage test. SetUp points the process-wide clock,
 * device paths, preferences and log at values owned by the test, then destroys the database
 * manager so that its next use starts from them. Helpers that replace a database file therefore
 * have to run before the first db() call, or after restart().
 */
#include "StorageTest.h"

#include <unistd.h>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/ProcessRecords.h"
#include "storage/SessionState.h"
#include "support/TestAssets.h"

namespace q3d::test {

std::filesystem::path StorageTest::packagedDbPath() { return q3d::test::packagedDbPath(); }

void StorageTest::SetUpTestSuite() { packagedAssets(); }

void StorageTest::SetUp() {
    setClock(&clock_);
    // For a parameterised test the name contains a slash, so its folder is nested. Clearing it
    // first removes what an interrupted run left behind.
    root_ = suiteRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(device().setDataPath(dataDir()));
    device().setAssetsPath(packagedDbPath().parent_path());
    prefs().open("");
    prefs().deleteAll();
    log::setStderr(false);
    log::setEnabled(true);
    sink_ = log::addSink([this](log::Level, std::string_view line) { lines_.emplace_back(line); });
    DatabaseManager::destroyInstance();
    resetProcessRecords();
}

void StorageTest::TearDown() {
    // The manager goes first, while its folder, the clock and the log sink still exist. The sink
    // and the clock must be detached before the fixture dies, as both refer to its members.
    DatabaseManager::destroyInstance();
    log::removeSink(sink_);
    log::setStderr(true);
    setClock(nullptr);
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing out of TearDown.
    std::filesystem::remove_all(root_, ec);
}

void StorageTest::restart() {
    DatabaseManager::destroyInstance();
    resetProcessRecords();
}

std::filesystem::path StorageTest::playerDbPath() const { return dataDir() / "db.sqlite"; }

std::filesystem::path StorageTest::versionDbPath() const {
    return dataDir() / (sessionState().AppVersion + ".sqlite");
}

void StorageTest::preparePlayerDb(int version, const std::function<void(Database&)>& edit) {
    std::filesystem::copy_file(packagedDbPath(), playerDbPath(),
                               std::filesystem::copy_options::overwrite_existing);
    Database player;
    ASSERT_TRUE(player.open(playerDbPath()));
    edit(player);
    // Stamped after the edit, so the requested version wins even if edit changed it.
    ASSERT_TRUE(player.setUserVersion(version));
}

void StorageTest::usePackagedCopy(const std::function<void(Database&)>& edit) {
    const auto assets = root_ / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy_file(packagedDbPath(), assets / "db.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
    Database packaged;
    ASSERT_TRUE(packaged.open(assets / "db.sqlite"));
    edit(packaged);
    device().setAssetsPath(assets);
}

int StorageTest::count(Database& db, const std::string& sql) {
    // Stays -1 when no row comes back or the value is not an integer; with several rows the last
    // integer wins.
    int n = -1;
    EXPECT_TRUE(db.query(sql, {}, [&](const SqlRow& row) {
        if (const auto* v = std::get_if<std::int64_t>(&row.value(0))) n = static_cast<int>(*v);
    }));
    return n;
}

bool StorageTest::logged(const std::string& fragment) const { return countLogged(fragment) > 0; }

int StorageTest::countLogged(const std::string& fragment) const {
    int n = 0;
    // Counts matching lines, so a fragment found twice in one line adds one.
    for (const auto& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace q3d::test

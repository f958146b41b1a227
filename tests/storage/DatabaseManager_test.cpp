/*
 * Exercises how the player's database is installed, opened and upgraded. A test first shapes the
 * files, with preparePlayerDb for the player's and usePackagedCopy for the packaged one, and then
 * calls db(), which installs what is missing and opens the rest. UpgradeDB() compares the stored
 * version with the current one and copies content from the package accordingly: levels first, then
 * configurations, and the version stamp last, so that an interrupted upgrade runs again. Results
 * are read from the tables, the stamp and the log, so the wording of those log lines is part of
 * what is tested.
 */
#include <fstream>

#include "StorageTest.h"
#include "platform/device.h"
#include "storage/Constants.h"
#include "storage/LevelRun.h"
#include "storage/SqlsDef.h"

namespace q3d::test {
namespace {

using DatabaseManagerTest = StorageTest;

TEST_F(DatabaseManagerTest, FirstRunInstallsBothFilesFromThePackage) {
    ASSERT_TRUE(db().ready());
    EXPECT_TRUE(std::filesystem::exists(playerDbPath()));
    EXPECT_TRUE(std::filesystem::exists(versionDbPath()));
    EXPECT_TRUE(logged("Database not in Persistent path"));
    // One line for the player's database and one for the version file.
    EXPECT_EQ(countLogged("Database written"), 2);

    ASSERT_TRUE(db().UpgradeDB());
    // The package is stamped with the current schema: nothing to copy on a first run.
    EXPECT_TRUE(logged("ExistingDatabaseVersion:6, NewDatabaseVersion:6"));
    EXPECT_FALSE(logged("Copy Configs called"));
    EXPECT_EQ(db().GetDatabaseVersion(), Constants::DatabaseVersion);
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM GameLevel3x"), levelRun().totalLevels);
}

// Cutting the level table to 10 rows makes the file recognisable: had it been overwritten from the
// package, the full number of levels would be back.
TEST_F(DatabaseManagerTest, LaterRunKeepsThePlayersFile) {
    preparePlayerDb(5,
                    [](Database& d) { ASSERT_TRUE(d.execute("DELETE FROM GameLevel WHERE levelNo > 10")); });
    ASSERT_TRUE(db().ready());
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM GameLevel"), 10);
    EXPECT_EQ(countLogged("Database written"), 1);  // the version file only
}

// With nothing to install from, the start fails with a message that names the file. Later calls
// have to cope with that: the upgrade returns false and the profile has no row.
TEST_F(DatabaseManagerTest, MissingPackagedFileIsAClearFatalErrorNotACrash) {
    device().setAssetsPath(dataDir() / "nowhere");
    EXPECT_FALSE(db().ready());
    EXPECT_NE(db().setupError().find("FATAL"), std::string::npos);
    EXPECT_NE(db().setupError().find("db.sqlite"), std::string::npos);
    EXPECT_TRUE(logged("FATAL: the packaged database"));
    EXPECT_FALSE(db().UpgradeDB());
    EXPECT_FALSE(db().GetUserProfile().row);
    // A partial file left behind would be found by the next start as the player's own.
    EXPECT_FALSE(std::filesystem::exists(playerDbPath()));
}

TEST_F(DatabaseManagerTest, CorruptPlayerDatabaseIsMovedAsideAndReinstalled) {
    std::filesystem::create_directories(dataDir());
    // These bytes lack the SQLite header, so the file exists but cannot be read as a database.
    std::ofstream(playerDbPath()) << std::string(4096, 'x');
    ASSERT_TRUE(db().ready());
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "db.sqlite.corrupt-1"));
    EXPECT_TRUE(logged("is damaged"));
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM GameLevel"), levelRun().totalLevels);
}

// The old table has two columns only. UpgradeDB is not called here: the missing columns have to be
// added as soon as the database is opened, and the existing row has to survive that.
TEST_F(DatabaseManagerTest, CreateTablesAddsNewColumnsToAnOldTable) {
    preparePlayerDb(5, [](Database& d) {
        ASSERT_TRUE(d.execute("DROP TABLE UserProfile"));
        ASSERT_TRUE(
            d.execute("CREATE TABLE UserProfile (userId text primary key not null, curLevel integer)"));
        ASSERT_TRUE(d.execute("INSERT INTO UserProfile VALUES ('u1', 42)"));
    });
    const auto profile = db().GetUserProfile().row;
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userId, "u1");
    EXPECT_EQ(profile->curLevel, 42);
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM pragma_table_info('UserProfile') WHERE name = 'rv'"),
              1);
}

// Marks in the player's file that show which tables the upgrade replaced.
void markPlayerContent(Database& d) {
    // The tests rely on the package having neither the time 999 for level 1 nor a configuration of
    // type 777, so finding either later means that the player's rows are still there.
    ASSERT_TRUE(d.execute("UPDATE GameLevel SET time = 999 WHERE levelNo = 1"));
    ASSERT_TRUE(d.execute("UPDATE GameLevel3x SET time = 999 WHERE levelNo = 1"));
    ASSERT_TRUE(
        d.execute("INSERT INTO FeaturesConfig (type, title, status) VALUES (777, 'player only', 100)"));
}

// Reads the level that carries the mark: 999 means that the player's table was left alone.
int levelTime(Database& d, const std::string& table) {
    return StorageTest::count(d, "SELECT time FROM " + table + " WHERE levelNo = 1");
}

// What an upgrade from the version in existing has to do with the level tables. Replaced means
// that the mark of 999 is gone.
struct LadderCase {
    int existing;
    bool pairReplaced;
    bool tripleReplaced;
    bool step2Ran;  // the no-drop insert into GameLevel3x, which collides with existing rows
};

class UpgradeLadderTest : public StorageTest, public ::testing::WithParamInterface<LadderCase> {};

// From versions 0 to 2 the insert without a drop runs into the existing triple rows. That error is
// only logged: the upgrade goes on, and the table ends up replaced all the same. From 3 to 5 this
// insert is skipped, and at 6 nothing is copied.
TEST_P(UpgradeLadderTest, RunsTheStepsForTheExistingVersionAndStampsTheCurrentOne) {
    const LadderCase c = GetParam();
    preparePlayerDb(c.existing, markPlayerContent);
    ASSERT_TRUE(db().UpgradeDB());

    Database& player = db().dbConn();
    EXPECT_EQ(levelTime(player, "GameLevel") != 999, c.pairReplaced);
    EXPECT_EQ(levelTime(player, "GameLevel3x") != 999, c.tripleReplaced);
    EXPECT_EQ(count(player, "SELECT count(*) FROM GameLevel3x"), levelRun().totalLevels);
    EXPECT_EQ(logged("Copy Content Issue: UNIQUE constraint failed"), c.step2Ran);
    const bool upgraded = c.existing < Constants::DatabaseVersion;
    // Configurations are replaced as a whole table, so the row that only the player had goes with
    // an upgrade. From version 5, 5 < 6 holds and no such row may remain; at version 6 it stays.
    EXPECT_EQ(count(player, "SELECT count(*) FROM FeaturesConfig WHERE type = 777"), upgraded ? 0 : 1);
    EXPECT_EQ(logged("Alter Tables called, upgrade db for new version"), upgraded);
    // The stamp never moves down. For the versions listed the result is 6 each time.
    EXPECT_EQ(db().GetDatabaseVersion(), std::max(c.existing, Constants::DatabaseVersion));
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeLadderTest,
                         ::testing::Values(LadderCase{0, true, true, true}, LadderCase{1, true, true, true},
                                           LadderCase{2, true, true, true}, LadderCase{3, true, true, false},
                                           LadderCase{4, true, true, false}, LadderCase{5, true, true, false},
                                           LadderCase{6, false, false, false}),
                         [](const auto& testCase) {
                             // gtest needs unique names made of letters, digits and underscores;
                             // this gives names such as existing3.
                             return "existing" + std::to_string(testCase.param.existing);
                         });

// Follows one player through the upgrade from version 5: the profile stays as it was while the
// level being played, 777, takes on the packaged values in both tables.
TEST_F(DatabaseManagerTest, AVersionFivePlayerKeepsTheLevelAndGetsTheNewRows) {
    preparePlayerDb(5, [](Database& d) {
        markPlayerContent(d);
        ASSERT_TRUE(d.execute("UPDATE GameLevel SET time = 999, objCount = 4 WHERE levelNo = 777"));
        ASSERT_TRUE(d.execute("UPDATE GameLevel3x SET time = 999, objCount = 4 WHERE levelNo = 777"));
        // Removes any profile already in the file, so the row inserted next is the only one
        // GetUserProfile can return.
        ASSERT_TRUE(d.execute("DELETE FROM UserProfile"));
        ASSERT_TRUE(d.execute("INSERT INTO UserProfile (userId, curLevel) VALUES ('player', 777)"));
    });
    ASSERT_TRUE(db().UpgradeDB());
    const auto profile = db().GetUserProfile().row;
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userId, "player");
    EXPECT_EQ(profile->curLevel, 777);
    Database packaged;
    ASSERT_TRUE(packaged.open(packagedDbPath()));
    for (const std::string table : {"GameLevel", "GameLevel3x"}) {
        // Packs two columns into one number so that a single query compares both. The marked row
        // gives 999 * 1000 + 4 = 999004, the value that must be gone afterwards. The packing is
        // unambiguous while objCount stays below 1000.
        const std::string row = "SELECT time * 1000 + objCount FROM " + table + " WHERE levelNo = 777";
        EXPECT_EQ(count(db().dbConn(), row), count(packaged, row)) << table;
        EXPECT_NE(count(db().dbConn(), row), 999004) << table;
    }
    EXPECT_EQ(db().GetDatabaseVersion(), 6);
}

// An empty source table must not empty the player's: the triple table keeps its mark while the
// pair table is replaced. Version 0 also runs the insert without a drop, but with no rows to
// insert nothing collides and no error is logged.
TEST_F(DatabaseManagerTest, ContentCopyWithoutTripleRowsLeavesThePlayersTable) {
    usePackagedCopy([](Database& d) { ASSERT_TRUE(d.execute("DELETE FROM GameLevel3x")); });
    preparePlayerDb(0, markPlayerContent);
    ASSERT_TRUE(db().UpgradeDB());
    EXPECT_EQ(levelTime(db().dbConn(), "GameLevel3x"), 999);
    EXPECT_NE(levelTime(db().dbConn(), "GameLevel"), 999);
    EXPECT_FALSE(logged("Copy Content Issue"));
}

// The old configurations may be deleted only if there are new ones to take their place. The
// version is stamped even so.
TEST_F(DatabaseManagerTest, ContentCopyWithoutConfigsKeepsThePlayersConfiguration) {
    usePackagedCopy([](Database& d) { ASSERT_TRUE(d.execute("DELETE FROM FeaturesConfig")); });
    preparePlayerDb(3, markPlayerContent);
    ASSERT_TRUE(db().UpgradeDB());
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM FeaturesConfig WHERE type = 777"), 1);
    EXPECT_FALSE(logged("Start deleting old configs"));
    EXPECT_EQ(db().GetDatabaseVersion(), Constants::DatabaseVersion);
}

TEST_F(DatabaseManagerTest, FailingTableReplacementKeepsTheOldTable) {
    // A content copy whose pair table holds the same level twice: the copy fails half way
    // through its inserts, and the player's table must survive whole.
    usePackagedCopy([](Database& d) {
        // Rebuilt without a key, so it accepts level 1 twice. The player's table does not, and the
        // second insert fails there.
        ASSERT_TRUE(d.execute("DROP TABLE GameLevel"));
        ASSERT_TRUE(d.execute(
            "CREATE TABLE GameLevel (levelNo integer, time integer, objCount integer, objList text, "
            "startRange integer, endRange integer, unlockObj integer)"));
        ASSERT_TRUE(d.execute(
            "INSERT INTO GameLevel VALUES (1, 10, 3, '0,1,2,3', 0, 0, 0), (1, 11, 3, '0,1,2,3', 0, 0, 0)"));
    });
    preparePlayerDb(0, markPlayerContent);
    // A failed table copy is logged but does not make the upgrade report failure.
    ASSERT_TRUE(db().UpgradeDB());
    EXPECT_TRUE(logged("Copy Content Issue: "));
    EXPECT_EQ(levelTime(db().dbConn(), "GameLevel"), 999);
    // The mark and the full count together show that neither the removal of the old rows nor the
    // first insert was left in place.
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM GameLevel"), levelRun().totalLevels);
}

TEST_F(DatabaseManagerTest, UpgradeInterruptedBeforeTheStampRunsAgainOnTheNextStart) {
    preparePlayerDb(3, markPlayerContent);
    db().CopyContent(3);  // the process dies here: no configs copied, no stamp
    EXPECT_EQ(db().GetDatabaseVersion(), 3);
    // The stored version is still 3, which is what makes the next UpgradeDB run its steps again,
    // this time over level tables that were already copied.
    restart();

    ASSERT_TRUE(db().UpgradeDB());
    EXPECT_EQ(db().GetDatabaseVersion(), Constants::DatabaseVersion);
    EXPECT_NE(levelTime(db().dbConn(), "GameLevel"), 999);
    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM FeaturesConfig WHERE type = 777"), 0);
}

// The packaged configurations are read over a connection of their own. Once the upgrade has closed
// it, the same query has to come back empty.
TEST_F(DatabaseManagerTest, UpgradeClosesTheContentConnection) {
    ASSERT_TRUE(db().UpgradeDB());
    EXPECT_TRUE(db().GetFeaturesConfigsFromNewDb().empty());
}

}  // namespace
}  // namespace q3d::test

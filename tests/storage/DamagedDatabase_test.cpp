// Every way the player's database can be found at start: each ends in a database with every
// table the game reads, and damage never costs progress that can still be read.
#include <unistd.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "StorageTest.h"
#include "storage/DailyRewardDef.h"
#include "storage/GuestProfile.h"
#include "storage/LevelRun.h"
#include "storage/PlayerNotices.h"

namespace q3d::test {
namespace {

// Overwrites bytes in place. Opening with both in and out keeps the rest of the file; out alone
// would truncate it first.
void overwrite(const std::filesystem::path& file, std::streamoff at, std::size_t bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    const std::string garbage(bytes, '\xA5');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Page on which the table's b-tree begins, or -1 if the file cannot be opened.
int rootPage(const std::filesystem::path& file, const std::string& table) {
    Database d;
    if (!d.open(file)) return -1;
    return StorageTest::count(d, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
}

// The first bytes of a table's root page: its page type and cell count become nonsense.
void garbleTable(const std::filesystem::path& file, const std::string& table) {
    const int page = rootPage(file, table);
    // SQLite counts pages from 1, so page 5 starts at byte (5 - 1) * 4096 = 16384. This relies on
    // a page size of 4096. Sixteen bytes cover the whole b-tree page header, which takes 8 or 12.
    overwrite(file, static_cast<std::streamoff>(page - 1) * 4096, 16);
}

// One state of the player's file at start and what has to come of it. A notice and a file moved
// aside go together: the test looks for the moved file only where a notice is expected.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;  // null: no file at all
    int keptLevel;                                             // 0: the progress cannot be read
    const char* notice;  // a fragment of what the player is told; null: told nothing
};
// gtest finds this function by argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Notices outlive a single test, so they are cleared on both sides of each case; one left over
// would be taken by the next case as its own.
class DamagedDatabaseTest : public StorageTest, public ::testing::WithParamInterface<DamageCase> {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        clearPlayerNotices();
    }
    void TearDown() override {
        clearPlayerNotices();
        StorageTest::TearDown();
    }
    // A player at level 97 with one claimed daily reward.
    void preparePlayer() {
        // Version 5 is one behind the current schema, so the file is also an old one, not just a
        // damaged one.
        preparePlayerDb(5, [](Database& d) {
            UserProfile p = newGuestProfile();
            p.curLevel = 97;
            ASSERT_TRUE(d.insert(p));
            DailyRewardDef claimed;
            // The test looks up id 501 after the start to see whether the claim survived.
            claimed.id = 501;
            claimed.isAvailed = 100;
            ASSERT_TRUE(d.insert(claimed));
        });
    }
};

// The file is prepared and damaged before the first call to db(), so that ready() meets it in that
// state.
TEST_P(DamagedDatabaseTest, StartsWithEveryTableAndKeepsWhatCanBeRead) {
    const DamageCase& c = GetParam();
    // Without a damage function no player file is made, and the start has to install the packaged
    // one.
    if (c.damage) {
        preparePlayer();
        c.damage(playerDbPath());
    }
    ASSERT_TRUE(db().ready());
    Database& conn = db().dbConn();
    for (const char* table : {"FeaturesConfig", "UserProfile", "SqlsDef", "AppVersions", "GameLevel",
                              "GameLevel3x", "DailyRewardDef"}) {
        EXPECT_TRUE(conn.tableExists(table)) << table;
    }
    // The full count is also required where the level page was garbled or the file cut, so levels
    // that cannot be read have to come from the package.
    EXPECT_EQ(count(conn, "SELECT count(*) FROM GameLevel3x"), levelRun().totalLevels);
    EXPECT_TRUE(conn.quickCheck());

    const auto profile = db().GetUserProfile();
    // result says that the query worked, row whether it found a profile. Lost progress has to look
    // like an empty table, not like a failing read.
    ASSERT_TRUE(profile.result);
    if (c.keptLevel > 0) {
        ASSERT_TRUE(profile.row);
        EXPECT_EQ(profile.row->curLevel, c.keptLevel);
        // Holds for the cut file too, although its expected notice fragment speaks only of the
        // level.
        EXPECT_EQ(count(conn, "SELECT isAvailed FROM DailyRewardDef WHERE id = 501"), 100);
    } else {
        EXPECT_FALSE(profile.row);
    }

    const auto notice = takePlayerNotice();
    // A missing or sound file must pass in silence; what follows applies to damaged files only.
    if (!c.notice) {
        EXPECT_FALSE(notice);
        return;
    }
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text.find(c.notice), std::string::npos) << notice->text;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "db.sqlite.corrupt-1"));
    // The player has to be told the name of the file that was moved aside.
    EXPECT_NE(notice->text.find("db.sqlite.corrupt-1"), std::string::npos) << notice->text;
}

// Sound uses a function that does nothing, because null would mean no player file at all.
// CutTo200KB leaves 200 * 1024 = 204800 bytes, which is exactly 50 pages of 4096, so whole pages
// are missing at the end while the profile can still be read.
INSTANTIATE_TEST_SUITE_P(
    Paths, DamagedDatabaseTest,
    ::testing::Values(DamageCase{"Missing", nullptr, 0, nullptr},
                      DamageCase{"Sound", [](const auto&) {}, 97, nullptr},
                      DamageCase{"Empty", [](const auto& f) { std::filesystem::resize_file(f, 0); }, 0,
                                 "your progress could not be read"},
                      DamageCase{"GarbledHeader", [](const auto& f) { overwrite(f, 0, 100); }, 0,
                                 "your progress could not be read"},
                      DamageCase{"GarbledLevelPage", [](const auto& f) { garbleTable(f, "GameLevel3x"); }, 97,
                                 "Kept: your progress (level 97), your daily rewards"},
                      DamageCase{"GarbledProfilePage", [](const auto& f) { garbleTable(f, "UserProfile"); },
                                 0, "your progress could not be read"},
                      DamageCase{"CutTo200KB",
                                 [](const auto& f) { std::filesystem::resize_file(f, 200 * 1024); }, 97,
                                 "Kept: your progress (level 97)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using PlayerDatabaseTest = StorageTest;

// A read that fails is not the same as a profile that is absent. Taking it for absent would start
// the player at level zero, so the start has to stop with an error instead.
TEST_F(PlayerDatabaseTest, AProfileThatCannotBeReadStopsTheStartInsteadOfStartingAtLevelZero) {
    preparePlayerDb(5, [](Database& d) {
        // Every read of the table fails, as on a failing disk; the file itself is sound.
        ASSERT_TRUE(d.execute("DROP TABLE UserProfile"));
        // SQLite does not look up a view's tables when the view is created, so this succeeds and
        // the error comes only with the first read.
        ASSERT_TRUE(d.execute("CREATE VIEW UserProfile AS SELECT * FROM NoSuchTable"));
    });
    EXPECT_FALSE(db().ready());
    EXPECT_NE(db().setupError().find("the saved game"), std::string::npos) << db().setupError();
    // The file itself is sound, so it must stay where it is and not be moved aside as corrupt.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "db.sqlite.corrupt-1"));
}

// Being unable to write is no sign of damage: the start has to succeed and show the stored level.
TEST_F(PlayerDatabaseTest, AReadOnlyDatabaseStartsWithItsProgressAndIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    preparePlayerDb(5, [](Database& d) {
        UserProfile p = newGuestProfile();
        p.curLevel = 12;
        ASSERT_TRUE(d.insert(p));
    });
    // Only the file loses its write permission, not its folder, so moving it aside would still be
    // possible and the check for that below means something.
    std::filesystem::permissions(playerDbPath(), std::filesystem::perms::owner_read);
    ASSERT_TRUE(db().ready());
    const auto profile = db().GetUserProfile();
    ASSERT_TRUE(profile.row);
    EXPECT_EQ(profile.row->curLevel, 12);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "db.sqlite.corrupt-1"));
    std::filesystem::permissions(playerDbPath(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace q3d::test

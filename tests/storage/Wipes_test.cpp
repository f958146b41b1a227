/*
 * Tests the three wipes: data removal, logout and login reset. Each test first plants rows and
 * preference keys, runs one wipe, then checks both what has gone and what must remain. Rows are
 * counted with plain SQL on the manager's own connection, which shows the table itself, while
 * GetFeaturesConfig() may answer from a cache. A restart() in between stands for the next launch
 * of the game.
 */
#include <fstream>

#include "StorageTest.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "storage/GameSettings.h"
#include "storage/GuestProfile.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "storage/SqlsDef.h"
#include "storage/Utillites.h"

namespace q3d::test {
namespace {

using WipesTest = StorageTest;

// The date is a real one, not the default, so that a schedule reset to 0001-01-01 can be told from
// a row nobody touched.
FeaturesConfig configRow(int type, const std::string& os = "android") {
    FeaturesConfig fc;
    fc.type = type;
    fc.status = 100;
    fc.os = os;
    fc.dt = DateTime(2024, 3, 4, 5, 6, 7);
    return fc;
}

void saveGuest(DatabaseManager& db) { ASSERT_TRUE(db.SaveUserProfile(newGuestProfile())); }

TEST_F(WipesTest, DataRemovalDropsProfileMonthsAndIosRowsAndResetsSchedules) {
    saveGuest(db());
    // The planted rows cover the separate rules: type 201601 falls in the range from 201600 up,
    // type 300 goes because of its os, and the SqlsDef row has to survive.
    ASSERT_TRUE(db().SaveFeaturesConfig(configRow(201601)));
    ASSERT_TRUE(db().SaveFeaturesConfig(configRow(300, "ios")));
    ASSERT_TRUE(db().dbConn().insert(SqlsDef{"s1", "t", "1", "select 1", 100, "2024-01-01 00:00:00"}));
    const int levels = count(db().dbConn(), "SELECT count(*) FROM GameLevel");

    ASSERT_TRUE(db().cleanUpDB());

    Database& d = db().dbConn();
    EXPECT_FALSE(d.tableExists("UserProfile"));
    EXPECT_EQ(count(d, "SELECT count(*) FROM FeaturesConfig WHERE type >= 201600"), 0);
    EXPECT_EQ(count(d, "SELECT count(*) FROM FeaturesConfig WHERE os = 'ios'"), 0);
    EXPECT_EQ(count(d, "SELECT count(*) FROM FeaturesConfig WHERE dt <> '0001-01-01 00:00:00'"), 0);
    // Guards the three zero counts above, which an emptied table would also satisfy.
    EXPECT_GT(count(d, "SELECT count(*) FROM FeaturesConfig"), 0);
    EXPECT_EQ(count(d, "SELECT count(*) FROM GameLevel"), levels);
    EXPECT_EQ(count(d, "SELECT count(*) FROM SqlsDef"), 1);

    EXPECT_FALSE(std::filesystem::exists(versionDbPath())) << "the version's copy in the data folder stays";

    restart();  // the next start creates the profile table again, empty
    EXPECT_TRUE(db().dbConn().tableExists("UserProfile"));
    EXPECT_FALSE(db().GetUserProfile().row);
}

TEST_F(WipesTest, DataRemovalNeverDeletesFromTheInstallFolder) {
    // Has the name of the version's copy in the data folder but lies in the assets folder, so a
    // wipe that built its path from the wrong folder would delete it.
    const auto installed = device().assetsPath() / (sessionState().AppVersion + ".sqlite");
    std::ofstream(installed) << "shipped with the game";
    ASSERT_TRUE(db().cleanUpDB());
    EXPECT_TRUE(std::filesystem::exists(installed));
    // The assets folder is shared by the tests of this program, so the file must not stay for the
    // next one.
    std::filesystem::remove(installed);
}

// One stored number and whether its key should outlive the logout: 5 is kept, 0 is dropped.
struct LogoutCase {
    int rewardOnShare;
    bool rewardOnShareKept;
};

class LogoutTest : public StorageTest, public ::testing::WithParamInterface<LogoutCase> {};

TEST_P(LogoutTest, KeepsTheListedKeysAndSettingsAndForgetsTheRest) {
    auto& store = prefs();
    store.setInt(PrefKeys::FBRewardReceived, 100);
    store.setInt(PrefKeys::RewardShareDone, 1);
    store.setString(PrefKeys::isAPNSRegistered, "yes");
    store.setInt(PrefKeys::isReview, 1);
    store.setInt(PrefKeys::TutorialState, 3);
    store.setInt(PrefKeys::RewardOnShare, GetParam().rewardOnShare);
    // Music on and sounds off are the opposite of the defaults, so finding them after the logout
    // proves they were carried over and not written afresh.
    store.setInt(PrefKeys::music, 1);
    store.setInt(PrefKeys::sounds, 0);
    store.setInt(PrefKeys::gameMode, 900);
    store.setInt(PrefKeys::starChest, 17);
    store.setString(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime, "yes");
    saveGuest(db());

    ASSERT_TRUE(db().CleanLocalDataBaseOnFBLogout());

    EXPECT_EQ(store.getInt(PrefKeys::FBRewardReceived), 100);
    EXPECT_EQ(store.getInt(PrefKeys::RewardShareDone), 1);
    EXPECT_EQ(store.getString(PrefKeys::isAPNSRegistered), "yes");
    EXPECT_EQ(store.getInt(PrefKeys::isReview), 1);
    EXPECT_EQ(store.getInt(PrefKeys::TutorialState), 3);
    EXPECT_EQ(store.hasKey(PrefKeys::RewardOnShare), GetParam().rewardOnShareKept);
    EXPECT_EQ(store.getInt(PrefKeys::music), 1);
    EXPECT_EQ(store.getInt(PrefKeys::sounds), 0);
    // Unlike the two switches, the mode is not carried over: the stored 900 gives way to the
    // default 800, in the preferences and in memory.
    EXPECT_EQ(store.getInt(PrefKeys::gameMode), 800);
    EXPECT_EQ(gameSettings().gamePlayMode, 800);
    // The test sets neither this key nor PrivacyDone, so both values come from the calls it makes
    // and not from its own preparation.
    EXPECT_EQ(store.getString(PrefKeys::isFirstLaunch), "No");
    EXPECT_EQ(store.getInt(PrefKeys::PrivacyDone), 100);
    EXPECT_FALSE(store.hasKey(PrefKeys::starChest));
    EXPECT_FALSE(store.hasKey(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime));
    EXPECT_FALSE(db().GetUserProfile().row);
}

INSTANTIATE_TEST_SUITE_P(RewardOnShare, LogoutTest,
                         ::testing::Values(LogoutCase{5, true}, LogoutCase{0, false}),
                         [](const auto& testCase) {
                             // Test names may hold only letters, digits and underscores, so the
                             // number is joined on directly, as in rewardOnShare5.
                             return "rewardOnShare" + std::to_string(testCase.param.rewardOnShare);
                         });

TEST_F(WipesTest, ALogoutWhosePreferencesCannotBeWrittenIsReportedNotDone) {
    // A folder that does not exist: every flush of the store fails.
    prefs().open(dataDir() / "gone" / "prefs.json");
    prefs().setInt(PrefKeys::starChest, 17);
    saveGuest(db());

    // The result converts to bool and also carries a text, which has to name the preferences as
    // the part that failed.
    const DbResult r = db().CleanLocalDataBaseOnFBLogout();

    EXPECT_FALSE(r) << "the old account's keys would come back from the file at the next start";
    EXPECT_NE(r.error.find("preferences"), std::string::npos) << r.error;
    EXPECT_TRUE(logged("Preferences: saving")) << "the failed flush is in the log";
    // Returns to the in-memory store, so that later writes no longer aim at the missing folder.
    prefs().open("");
}

TEST_F(WipesTest, LoginResetMakesEveryScheduleDueButTheCacheKeepsItsCopyUntilTheNextSave) {
    ASSERT_TRUE(db().SaveFeaturesConfig(configRow(113)));
    prefs().setString(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime, "yes");
    // Reads the row before the reset so that the cache holds the 2024 date. Without this read, the
    // later lookup could fetch the reset row and show nothing about the cache.
    ASSERT_TRUE(db().GetFeaturesConfig(113));

    ASSERT_TRUE(db().CleanLocalDataBaseOnFBLogin());

    EXPECT_EQ(count(db().dbConn(), "SELECT count(*) FROM FeaturesConfig WHERE dt <> '0001-01-01 00:00:00'"),
              0);
    EXPECT_FALSE(prefs().hasKey(PrefKeys::isUserDailyRewardSyncedToLocalFirstTime));
    // The table already says 0001-01-01, but the lookup still answers with the cached 2024 date.
    EXPECT_EQ(db().GetFeaturesConfig(113)->dt, DateTime(2024, 3, 4, 5, 6, 7));

    // Saving type 5 is enough to renew the answer for type 113, so a save affects more of the
    // cache than its own row.
    ASSERT_TRUE(db().SaveFeaturesConfig(configRow(5)));
    EXPECT_EQ(db().GetFeaturesConfig(113)->dt, DateTime());
}

}  // namespace
}  // namespace q3d::test

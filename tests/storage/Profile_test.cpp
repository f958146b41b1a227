/*
 * Checks how a player's profile and settings travel between memory, the SQLite file and the
 * preference store. The profile tests save through the database manager, then compare the row read
 * back with playerState() and with the advert counters still pending. The settings tests put raw
 * values into the preferences, load them through Utillites and look at both gameSettings() and
 * what was written back. Both groups rely on the fixture for an empty store and a new manager, so
 * each test starts from nothing saved.
 */
#include "StorageTest.h"
#include "platform/prefs.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettingsWrite.h"
#include "storage/GuestProfile.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "storage/Utillites.h"

namespace q3d::test {
namespace {

using ProfileTest = StorageTest;

// Each call makes a different player with a new userId, so a test that needs the same player twice
// has to keep the returned value.
UserProfile guest() { return newGuestProfile(); }

TEST_F(ProfileTest, NewGuestIsStoredAsTheOnlyRowWithItsStartValues) {
    ASSERT_TRUE(db().SaveUserProfile(guest()));
    const auto rows = db().dbConn().query<UserProfile>("SELECT * FROM UserProfile");
    ASSERT_EQ(rows.size(), 1u);
    const UserProfile& p = rows[0];
    EXPECT_EQ(p.curLevel, 1);
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.hints, 3);
    EXPECT_EQ(p.timeFreeze, 1);
    EXPECT_EQ(p.timeExt, 1);
    EXPECT_EQ(p.magnets, 1);
    EXPECT_EQ(p.stars, 0);
    EXPECT_EQ(p.currency, 0);
    EXPECT_EQ(p.hideMe, -100);
    EXPECT_EQ(p.adConsent, 100);
    EXPECT_EQ(p.loginType, "NA");
    EXPECT_EQ(p.country, "UnKnown");
    EXPECT_EQ(p.emailId, "NA");
    EXPECT_EQ(p.drId, 20010101);
    EXPECT_EQ(p.drDt, "2001-01-01 00:00:00");
    EXPECT_EQ(p.appVersion, sessionState().AppVersionNumeric);
    // The name ends in the Unix time in seconds, worked out from the clock's ticks. Nothing moves
    // the virtual clock during the test, so computing it after the save gives the same second.
    EXPECT_EQ(p.firstName,
              "Guest " + std::to_string((clock_.utcNowTicks() - UnixEpochTicks) / TicksPerSecond));
    EXPECT_EQ(p.userId.size(), 36u);
    EXPECT_EQ(p.userId, playerState().userProfile.userId);
    EXPECT_NE(guest().userId, p.userId);
}

TEST_F(ProfileTest, AccessTokenIsNeverWrittenToTheDatabase) {
    UserProfile p = guest();
    p.fbAccessToken = "EAAB-secret-token";
    ASSERT_TRUE(db().SaveUserProfile(p));
    // A start value that no branch below produces: if the callback never ran, the comparison would
    // show "unread" rather than pass as an empty token.
    std::string stored = "unread";
    ASSERT_TRUE(db().dbConn().query("SELECT fbAccessToken FROM UserProfile", {}, [&](const SqlRow& row) {
        stored = std::get_if<std::string>(&row.value(0)) ? std::get<std::string>(row.value(0)) : "NULL";
    }));
    EXPECT_EQ(stored, "");
    EXPECT_EQ(playerState().userProfile.fbAccessToken, "");
}

TEST_F(ProfileTest, SaveFoldsPendingAdvertCountersOnce) {
    UserProfile p = guest();
    p.ints = 3;
    writeAdPacing().ints = 2;
    writeAdPacing().rv = 1;
    ASSERT_TRUE(db().SaveUserProfile(p));
    // The 3 already in the profile plus the 2 pending make 5. The pending counters must then read
    // zero, or the next save would add them again.
    EXPECT_EQ(db().GetUserProfile().row->ints, 5);
    EXPECT_EQ(db().GetUserProfile().row->rv, 1);
    EXPECT_EQ(adPacing().ints, 0);
    EXPECT_EQ(adPacing().rv, 0);

    // Saves the folded profile a second time. With nothing pending the total stays 5; counters
    // left uncleared would make it 7.
    ASSERT_TRUE(db().SaveUserProfile(playerState().userProfile));
    EXPECT_EQ(db().GetUserProfile().row->ints, 5);
}

TEST_F(ProfileTest, EmptyDailyRewardDateResetsTheDailyRewardFields) {
    UserProfile p = guest();
    // The empty date is what triggers the reset: the count 9 and the id 5 are valid numbers but
    // are replaced along with it.
    p.drDt = "";
    p.drCount = 9;
    p.drId = 5;
    ASSERT_TRUE(db().SaveUserProfile(p));
    const auto stored = db().GetUserProfile().row;
    EXPECT_EQ(stored->drCount, 0);
    EXPECT_EQ(stored->drId, 20010101);
    EXPECT_EQ(stored->drDt, "2001-01-01 00:00:00");
}

TEST_F(ProfileTest, UpdateKeepsTheLocalProfileOverTheEcho) {
    UserProfile p = guest();
    p.currency = 40;
    ASSERT_TRUE(db().SaveUserProfile(p));
    // The echo differs from the saved profile in currency alone, so 40 in the row and in memory
    // shows that the local value won over 9999.
    UserProfile echo = p;
    echo.currency = 9999;
    ASSERT_TRUE(db().UpdateUserProfile(echo));
    EXPECT_EQ(db().GetUserProfile().row->currency, 40);
    EXPECT_EQ(playerState().userProfile.currency, 40);
}

TEST_F(ProfileTest, CloudProfileReplacesTheLocalOneAndTakesPendingCounters) {
    ASSERT_TRUE(db().SaveUserProfile(guest()));
    UserProfile cloud = guest();
    cloud.userId = "server-user";
    cloud.curLevel = 77;
    // These two views belong to the local session but must end up in the cloud row, which replaces
    // the guest's row rather than joining it.
    writeAdPacing().rv = 2;
    ASSERT_TRUE(db().SyncUserDetailAsPerCloudProfile(cloud));
    EXPECT_EQ(adPacing().rv, 0);
    const auto rows = db().dbConn().query<UserProfile>("SELECT * FROM UserProfile");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userId, "server-user");
    EXPECT_EQ(rows[0].curLevel, 77);
    EXPECT_EQ(rows[0].rv, 2);
    EXPECT_TRUE(logged("Sync User details: tables deleted: Setting levels to default"));
}

TEST_F(ProfileTest, ATakeOverRefusedAfterTheDeleteKeepsTheLocalProfileAndItsPendingCounters) {
    UserProfile local = guest();
    local.curLevel = 5;
    ASSERT_TRUE(db().SaveUserProfile(local));
    // The trigger refuses just the cloud player's row, so the failure comes at the insert.
    // RAISE(ABORT) undoes that one statement and leaves the transaction open; a delete made
    // earlier in it comes back only through a rollback.
    ASSERT_TRUE(db().dbConn().execute(
        "CREATE TRIGGER refuse_cloud BEFORE INSERT ON UserProfile WHEN NEW.userId = 'server-user' "
        "BEGIN SELECT RAISE(ABORT, 'disk refused the row'); END"));
    UserProfile cloud = guest();
    cloud.userId = "server-user";
    writeAdPacing().rv = 2;
    EXPECT_FALSE(db().SyncUserDetailAsPerCloudProfile(cloud));
    const auto rows = db().dbConn().query<UserProfile>("SELECT * FROM UserProfile");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userId, local.userId);
    EXPECT_EQ(rows[0].curLevel, 5);
    EXPECT_EQ(playerState().userProfile.userId, local.userId);
    EXPECT_EQ(adPacing().rv, 2) << "still pending for the next save";
    EXPECT_TRUE(logged("The backend's profile was not taken over: "));
}

TEST_F(ProfileTest, LoadSettingsWritesDefaultsForMissingKeys) {
    ASSERT_TRUE(Utillites::loadSettings());
    const GameSettings& s = gameSettings();
    EXPECT_FALSE(s.music);
    EXPECT_TRUE(s.sounds);
    EXPECT_TRUE(s.vibrate);
    EXPECT_EQ(s.gamePlayMode, 800);
    // The fallback -1 tells a key that was never written from a stored 0, which is what music has
    // to hold here.
    EXPECT_EQ(prefs().getInt(PrefKeys::music, -1), 0);
    EXPECT_EQ(prefs().getInt(PrefKeys::sounds, -1), 1);
    EXPECT_EQ(prefs().getInt(PrefKeys::vibrate, -1), 1);
    EXPECT_EQ(prefs().getInt(PrefKeys::gameMode, -1), 800);
}

TEST_F(ProfileTest, LoadSettingsReadsOnlyOneAsOn) {
    // A switch counts as on just for the value 1, so 2 turns the sounds off even though their
    // default is on.
    prefs().setInt(PrefKeys::sounds, 2);
    prefs().setInt(PrefKeys::music, 1);
    prefs().setInt(PrefKeys::gameMode, 900);
    ASSERT_TRUE(Utillites::loadSettings());
    EXPECT_FALSE(gameSettings().sounds);
    EXPECT_TRUE(gameSettings().music);
    EXPECT_EQ(gameSettings().gamePlayMode, 900);
}

TEST_F(ProfileTest, AStoredModeOfTheWrongTypeOrValueGivesTheDefaultMode) {
    // Two cases have the wrong type, and "800" is refused although its digits match a mode. The
    // other three are integers that are not modes, including the negative of one.
    const std::function<void()> stored[] = {
        [] { prefs().setString(PrefKeys::gameMode, "800"); },
        [] { prefs().setString(PrefKeys::gameMode, "pair"); },
        [] { prefs().setInt(PrefKeys::gameMode, 0); },
        [] { prefs().setInt(PrefKeys::gameMode, 801); },
        [] { prefs().setInt(PrefKeys::gameMode, -900); },
    };
    for (const auto& store : stored) {
        store();
        // Memory is set to the other mode before each load, so the 800 found afterwards comes from
        // this load and not from the previous pass.
        writeGameSettings().gamePlayMode = 900;
        ASSERT_TRUE(Utillites::loadSettings());
        EXPECT_EQ(gameSettings().gamePlayMode, 800);
        EXPECT_EQ(prefs().getInt(PrefKeys::gameMode, -1), 800);
    }
    // The captured lines pile up over the whole loop, so the message from the first case can still
    // be found here.
    EXPECT_TRUE(logged("stored gameMode \"800\" is not a mode"));
}

TEST_F(ProfileTest, SaveSettingsReloadsTheModeInsteadOfWritingIt) {
    writeGameSettings().gamePlayMode = 900;
    writeGameSettings().music = true;
    // The 900 in memory is dropped, since the mode is read back from the store, where a missing
    // key gives 800. The music switch does go from memory to the store.
    ASSERT_TRUE(Utillites::saveSettings());
    EXPECT_EQ(gameSettings().gamePlayMode, 800);
    EXPECT_EQ(prefs().getInt(PrefKeys::gameMode), 800);
    EXPECT_EQ(prefs().getInt(PrefKeys::music), 1);

    // Storing the mode takes this separate call; after it, the reload inside saveSettings() finds
    // 900 and keeps it.
    Utillites::saveGameMode(900);
    ASSERT_TRUE(Utillites::saveSettings());
    EXPECT_EQ(gameSettings().gamePlayMode, 900);
}

}  // namespace
}  // namespace q3d::test

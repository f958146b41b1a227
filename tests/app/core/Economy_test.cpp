// Stock, rewards, level outcomes and privacy statuses.
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/BackendCredentials.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/RewardTypes.h"
#include "storage/SessionState.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {
namespace {

// These tests put a player's stock or level into the in-memory profile, call the app as the game
// would, and compare the result with the profile, the stored row, the saved preferences and the
// recorded uploads or events. Time moves when a test advances the clock, so timestamps can be
// compared for equality. SetUp remembers a credential for the player after the base set-up,
// because a save would otherwise wait for one and the upload counts would not hold.
class EconomyTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A player the backend knows: no save waits for a first save's credential.
        BackendCredentials::remember(profile().userId, "kc1.known");
    }
    UserProfile& profile() { return writePlayerState().userProfile; }
    // Reads the level with plain SQL, past the in-memory profile, so a test can tell what was
    // stored from what is merely held. It stays -1 when the table has no row or the value is not
    // an integer.
    static int storedLevel() {
        int level = -1;
        EXPECT_TRUE(DatabaseManager::instance().dbConn().query(
            "SELECT curLevel FROM UserProfile", {}, [&](const SqlRow& row) {
                if (const auto* v = std::get_if<std::int64_t>(&row.value(0))) level = static_cast<int>(*v);
            }));
        return level;
    }
    // Replaces the whole level record, so fields other than the number go back to their defaults.
    // Level and mode both feed the event names, as in Lvl_Pass_2x_12.
    void playing(int levelNo, int mode) {
        GameLevel level;
        level.levelNo = levelNo;
        writeLevelRun().gameLevel = level;
        writeGameSettings().gamePlayMode = mode;
    }
};

TEST_F(EconomyTest, UsingALifeFromFullStartsTheClockOnlyThen) {
    profile().lives = 5;
    app().onlifeUsed(1);
    EXPECT_EQ(profile().lives, 4);
    const DateTime started = getDateTime(prefs(), "TimeOnExit", DateTime());
    EXPECT_EQ(started, DateTime::now());

    // The minute makes a rewritten start time differ from the first one. Going from 3 lives to 2
    // must leave it alone, because the clock began when the player dropped from 5 to 4.
    clock_.advance(60);
    profile().lives = 3;
    app().onlifeUsed(1);
    EXPECT_EQ(getDateTime(prefs(), "TimeOnExit", DateTime()), started);

    // Three lives are taken from two: the result is 0 and not -1, and the stored row has to agree.
    profile().lives = 2;
    app().onlifeUsed(3);
    EXPECT_EQ(profile().lives, 0);
    EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->lives, 0);
}

TEST_F(EconomyTest, AddingLivesCapsAtFiveAndStopsTheClock) {
    // The lives are set directly, so the running clock is written by hand too. 3 + 1 = 4 keeps it
    // running; 4 + 2 would be 6, which is cut to 5 and removes the key.
    setDateTime(prefs(), "TimeOnExit", DateTime::now());
    profile().lives = 3;
    app().addLives(1);
    EXPECT_EQ(profile().lives, 4);
    EXPECT_TRUE(prefs().hasKey("TimeOnExit"));
    app().addLives(2);
    EXPECT_EQ(profile().lives, 5);
    EXPECT_FALSE(prefs().hasKey("TimeOnExit"));
}

TEST_F(EconomyTest, ConsumingClampsAtZeroButAddingANegativeAmountDoesNot) {
    profile().hints = 1;
    app().onHintUsed(2);
    EXPECT_EQ(profile().hints, 0);
    profile().hints = 1;
    // The same hint count behaves differently by route: using 2 of 1 stops at 0, while adding -2
    // to 1 gives -1. Stars stop at 0 even through addStars, where 3 - 10 gives 0.
    app().addHints(-2);
    EXPECT_EQ(profile().hints, -1);
    profile().stars = 3;
    app().addStars(-10);
    EXPECT_EQ(profile().stars, 0);
}

TEST_F(EconomyTest, StockChangesUploadByTheThrottleRowOnly) {
    // With "10" in the row, two changes five minutes apart bring one upload. The third comes
    // eleven minutes after the first and brings the second.
    saveRow(FeaturesTypes::UpdateUserProfile, 100, "10");
    app().addHints(1);
    clock_.advance(5 * 60);
    app().addHints(1);
    EXPECT_EQ(sent("SaveUserProfile"), 1);
    clock_.advance(6 * 60);
    app().addHints(1);
    EXPECT_EQ(sent("SaveUserProfile"), 2);

    // Without the row, stock changes send nothing even after an hour, yet a completed level still
    // uploads at once.
    deleteRow(FeaturesTypes::UpdateUserProfile);
    fake().clearRequests();
    clock_.advance(3600);
    app().addHints(1);
    app().addCurrency(5);
    EXPECT_EQ(sent("SaveUserProfile"), 0);
    app().onLevelCompleted(30);
    EXPECT_EQ(sent("SaveUserProfile"), 1);
}

TEST_F(EconomyTest, AWinTheDiskRefusesStaysWonThroughTheNextSessionAndIsStoredWhenItCan) {
    Database& conn = DatabaseManager::instance().dbConn();
    profile().curLevel = 7;
    app().onLevelCompleted(30);
    // SQLite's query_only makes this connection refuse writes but still answer reads. The first
    // win was stored as 8; the second reaches 9 in memory alone, and storedLevel can still show
    // the 8.
    ASSERT_TRUE(conn.execute("PRAGMA query_only = 1"));
    app().onLevelCompleted(30);
    EXPECT_EQ(profile().curLevel, 9);
    // A session start reloads the profile: the stale row must not replace the won level.
    app().userSessionStarts();
    EXPECT_EQ(profile().curLevel, 9);
    EXPECT_EQ(storedLevel(), 8);

    ASSERT_TRUE(conn.execute("PRAGMA query_only = 0"));
    // Once writes work again, a session start is enough to store the pending 9 and clear the
    // unsaved mark; no further win is needed.
    app().userSessionStarts();
    EXPECT_EQ(storedLevel(), 9);
    EXPECT_FALSE(DatabaseManager::instance().hasUnsavedProfile());
}

TEST_F(EconomyTest, AVideoRewardPaysItsAmountAndRewritesItsText) {
    saveRow(FeaturesTypes::RewardDef, 100,
            R"j([{"type":40,"hints":25,"msg":"You got +025 Diamonds (025)"}])j");
    auto& analytics = installDouble<RecordingAnalytics>(setAnalytics);
    const int before = profile().currency;
    const auto reward = app().giveReward(RewardTypes::VIDEOAD);
    ASSERT_TRUE(reward);
    // The padded 025 in the text loses its leading zero in both places. The amount paid comes from
    // the entry's "hints" field, although it is added to the currency.
    EXPECT_EQ(reward->msg, "You got +25 Diamonds (25)");
    EXPECT_EQ(profile().currency, before + 25);
    ASSERT_EQ(analytics.valued.size(), 1u);
    EXPECT_EQ(analytics.valued[0].name, "earn_virtual_currency");
    EXPECT_EQ(analytics.valued[0].parameter, "Rewarded Video");
    EXPECT_EQ(analytics.valued[0].value, 25);
}

TEST_F(EconomyTest, ABrokenRewardDefinitionGivesNothing) {
    const int before = profile().currency;
    // The three definitions are text that does not parse, an entry whose message is just "+2", and
    // a list without the type 40 entry that paid in the test above. The balance is compared once
    // at the end, so a payment by any of them would show.
    for (const char* tag :
         {"not json", R"([{"type":40,"hints":25,"msg":"+2"}])", R"([{"type":60,"hints":5}])"}) {
        SCOPED_TRACE(tag);
        saveRow(FeaturesTypes::RewardDef, 100, tag);
        EXPECT_FALSE(app().giveReward(RewardTypes::VIDEOAD));
    }
    deleteRow(FeaturesTypes::RewardDef);
    EXPECT_FALSE(app().getReward(RewardTypes::VIDEOAD));
    EXPECT_EQ(profile().currency, before);
}

TEST_F(EconomyTest, LevelOutcomesReportTheirEventsByMode) {
    auto& installs = installDouble<RecordingAttribution>(setAttribution);
    auto& engineEvents = installDouble<RecordingEngineAnalytics>(setEngineAnalytics);
    playing(12, GamePlayMode::MATCH_2X);
    const int level = profile().curLevel;
    app().onLevelCompleted(41);
    EXPECT_EQ(profile().curLevel, level + 1);

    playing(7, GamePlayMode::MATCH_3X);
    // The level number in the names is the one being played, 7, not the profile's. The flag of
    // onLevelFailed picks the name: true gives Lvl_Fail_OOB_7 without a mode, false gives
    // Lvl_Fail_3x_7.
    app().onTimesUp(9);
    app().onLevelFailed(true, 12, 4);
    app().onLevelFailed(false, 12, 4);
    app().onOutOfBoxes(3);

    EXPECT_EQ(installs.names(), (std::vector<std::string>{"Lvl_Pass_2x_12", "TimesUp_3x_7", "Lvl_Fail_OOB_7",
                                                          "Lvl_Fail_3x_7", "OutOfBox_7"}));
    // Stops the test before the indexed reads below if events are missing. The engine list needs
    // its own expectation, since its time-up name is TimesUp_3x7, without the second underscore.
    ASSERT_EQ(installs.events.size(), 5u);
    EXPECT_EQ(installs.events[0].second.at("Time"), "41");
    EXPECT_EQ(installs.events[2].second.at("Rem_Objs"), "4");
    EXPECT_EQ(installs.events[2].second.at("Time"), "12");
    EXPECT_EQ(engineEvents.events,
              (std::vector<std::string>{"Lvl_Pass_2x_12", "TimesUp_3x7", "Lvl_Fail_OOB_7", "Lvl_Fail_3x_7",
                                        "OutOfBox_7"}));
    EXPECT_TRUE(logged("Event onTimesUp"));
}

TEST_F(EconomyTest, PrivacyStatusesUploadOnlyWhenChanged) {
    // With the throttle row gone, the uploads counted here cannot come from the stock rule.
    // Repeating the consent value 100 sends nothing and queues no event, so the pending list holds
    // just the two real changes.
    deleteRow(FeaturesTypes::UpdateUserProfile);
    profile().adConsent = 100;
    app().updateConsentStatus(100);
    EXPECT_EQ(sent("SaveUserProfile"), 0);
    app().updateConsentStatus(-100);
    EXPECT_EQ(sent("SaveUserProfile"), 1);
    app().updateHideMeStatus(100);
    EXPECT_EQ(sent("SaveUserProfile"), 2);
    EXPECT_EQ(sessionState().analyticsPendingEvtList, (std::vector<std::string>{"Consent_OFF", "Hide_Me"}));
}

}  // namespace
}  // namespace q3d::test

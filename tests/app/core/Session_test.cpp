// Play sessions and analytics events.
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "platform/json.h"
#include "protocol/FeaturesTypes.h"
#include "storage/PlayerState.h"
#include "storage/SessionState.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {
namespace {

class SessionTest : public CoreTest {
  protected:
    // Walks all recorded requests and keeps the last saveUserSession, so earlier ones in the same
    // test do not matter. With none it returns a null JSON value, which callers can test with
    // is_null(). ordered_json is needed because one test checks the order of the fields, which
    // plain nlohmann::json would sort by name.
    nlohmann::ordered_json lastSession() {
        const FakeHttpTransport::Recorded* r = nullptr;
        for (const auto& req : fake().requests()) {
            if (req.field("apiSubType") == "saveUserSession") r = &req;
        }
        if (!r) return nullptr;
        return nlohmann::ordered_json::parse(*r->field("data"));
    }
};

TEST_F(SessionTest, TheSessionLengthIsRoundedHalfToEven) {
    saveRow(FeaturesTypes::UserSession, 100, "100");
    // The two lengths together pin down the rounding. Rounding halves up would turn 90.5 into 91,
    // and cutting off the fraction would turn 91.5 into 91; only half-to-even gives 90 and 92.
    for (const auto& [seconds, expected] : {std::pair{90.5, 90.0}, std::pair{91.5, 92.0}}) {
        app().userSessionStarts();
        clock_.advance(seconds);
        app().syncUserSession();
        const auto s = lastSession();
        ASSERT_FALSE(s.is_null());
        EXPECT_EQ(s["time"].get<double>(), expected);
    }
}

TEST_F(SessionTest, TheRecordEndsWithItsTimesOfDay) {
    saveRow(FeaturesTypes::UserSession, 100, "100");
    // A fixed start makes the times exact: 09:15:00 plus 75 s is 09:16:15.
    clock_.setUtcNowTicks(DateTime(2024, 5, 6, 9, 15, 0).ticks());
    app().userSessionStarts();
    clock_.advance(75);
    app().syncUserSession();
    const auto s = lastSession();
    std::vector<std::string> names;
    for (const auto& [k, v] : s.items()) names.push_back(k);
    // The whole list is compared in order, so a new, renamed or moved field fails here. The length
    // must also be written as a floating-point number, even when it is whole.
    EXPECT_EQ(names, (std::vector<std::string>{"time", "playTime", "level", "bnrShow", "intShow", "rvShow",
                                               "dr", "dc", "minLvl", "maxLvl", "sDt", "eDt"}));
    EXPECT_EQ(s["sDt"], "09:15:00");
    EXPECT_EQ(s["eDt"], "09:16:15");
    EXPECT_TRUE(s["time"].is_number_float());
}

// Without a userSessionStarts() call there is no opening time to measure from. The record must
// then carry equal start and end times instead of a length counted from an unset date.
TEST_F(SessionTest, ANeverOpenedSessionGoesOutWithZeroLength) {
    saveRow(FeaturesTypes::UserSession, 100, "100");
    app().syncUserSession();
    EXPECT_EQ(lastSession()["time"].get<double>(), 0.0);
    EXPECT_EQ(lastSession()["sDt"], lastSession()["eDt"]);
}

TEST_F(SessionTest, WithoutRow600NothingIsSentButSessionsStillOpenAndRunTheScheduler) {
    deleteRow(FeaturesTypes::UserSession);
    // Without this row the configuration refresh has no throttle of its own, so a scheduler pass
    // shows up as a GetConfigs request. The clock stands still between the two calls below, and
    // the one-minute limit leaves just one request.
    deleteRow(FeaturesTypes::FeaturesConfig);
    app().onLevelCompleted(20);
    app().syncUserSession();
    EXPECT_EQ(sent("saveUserSession"), 0);
    EXPECT_EQ(sessionState().userSession.sDt, DateTime::now());
    EXPECT_EQ(sent("GetConfigs"), 1);
}

TEST_F(SessionTest, Row600WithTag1ZeroKeepsTheSessionOpenAtLevelEnd) {
    saveRow(FeaturesTypes::UserSession, 100, "0");
    app().userSessionStarts();
    const DateTime opened = sessionState().userSession.sDt;
    // The clock moves before the level ends, so a session that was closed and reopened would show
    // a different start time. The level is still counted in the session that stays open.
    clock_.advance(30);
    app().onLevelCompleted(20);
    EXPECT_EQ(sent("saveUserSession"), 0);
    EXPECT_EQ(sessionState().userSession.sDt, opened);
    EXPECT_EQ(sessionState().userSession.level, 1);
}

TEST_F(SessionTest, EventsWaitForTheAnalyticsServiceInOrder) {
    auto& analytics = installDouble<RecordingAnalytics>(setAnalytics);
    auto& engineEvents = installDouble<RecordingEngineAnalytics>(setEngineAnalytics);
    auto& crashes = installDouble<RecordingCrashReporter>(setCrashReporter);
    app().logAnalyticsEvents("Mode_3x", false);
    app().logAnalyticsEvents("Hide_Me", false);
    // The engine's own analytics receive both events at once, while the analytics service gets
    // nothing until it is ready.
    EXPECT_EQ(engineEvents.events.size(), 2u);
    EXPECT_TRUE(analytics.events.empty());

    // Becoming ready sends the waiting events in the order they were logged and empties the
    // pending list. The event logged afterwards must come behind them, and the user id is handed
    // to both the analytics service and the crash reporter.
    app().onAnalyticsReady();
    app().logAnalyticsEvents("DR_Visit", false);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Mode_3x", "Hide_Me", "DR_Visit"}));
    EXPECT_EQ(analytics.userId, playerState().userProfile.userId);
    EXPECT_EQ(crashes.userId, playerState().userProfile.userId);
    EXPECT_TRUE(sessionState().analyticsPendingEvtList.empty());
}

TEST_F(SessionTest, ShownAdvertsAlsoReachTheAttributionService) {
    auto& analytics = installDouble<RecordingAnalytics>(setAnalytics);
    auto& installs = installDouble<RecordingAttribution>(setAttribution);
    app().onAnalyticsReady();
    app().logAnalyticsEvents("RV_Shown", false);
    app().logAnalyticsEvents("INT_Shown", false);
    app().logAnalyticsEvents("RV_Stars", true);
    // The two advert events arrive under short names, RV_Shown as "RV" and INT_Shown as "INT",
    // while RV_Stars, logged with true, keeps its full name. The analytics service still gets the
    // full event name.
    EXPECT_EQ(installs.names(), (std::vector<std::string>{"RV", "INT", "RV_Stars"}));
    EXPECT_EQ(analytics.events.back(), "RV_Stars");
}

}  // namespace
}  // namespace q3d::test

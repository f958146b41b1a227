// Throttled refresh, the location look-up and the one-second scheduler.
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "app/SchedulerManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"

namespace q3d::test {
namespace {

// Drives APIScheduler() by hand against the test clock, so each test decides exactly how far apart
// two passes lie.
class RefreshTest : public CoreTest {
  protected:
    // One scheduler pass after `seconds` more of the clock.
    void passAfter(double seconds) {
        clock_.advance(seconds);
        app().APIScheduler();
    }
};

// The passes fall at 0, 30 and 61 s. The one at 30 s is skipped and must not restart the minute:
// the third comes only 31 s after it but 61 s after the first, so it runs and the total is 2.
TEST_F(RefreshTest, WithoutThrottleRowEveryPassAtMostOncePerMinuteRefreshesConfiguration) {
    deleteRow(FeaturesTypes::FeaturesConfig);
    passAfter(0);
    passAfter(30);  // within 60 s of the last pass: skipped
    passAfter(31);
    EXPECT_EQ(sent("GetConfigs"), 2);
}

TEST_F(RefreshTest, ThrottleRowIntervalGatesTheConfigurationRefresh) {
    struct Case {
        int status;
        std::string tag1;
        int expected;  // requests over passes at 0, +61 s, +31 min
    };
    // The passes fall at 0, 61 and 1921 s. With "30" the second is inside the 30 minutes and the
    // third is past 1800 s, giving 2. An empty or non-numeric tag sets no interval, so all three
    // send. Status 99 instead of 100 stops every request.
    for (const Case& c : {Case{100, "30", 2}, Case{100, "", 3}, Case{100, "abc", 3}, Case{99, "30", 0}}) {
        SCOPED_TRACE(c.tag1 + "/" + std::to_string(c.status));
        fake().clearRequests();
        // The cases share one clock, and the previous case has just made a pass. Moving the last
        // run 30 days back keeps the one-minute limit from swallowing this case's first pass.
        writeSessionState().lastAPISchRunDT = DateTime::now().addDays(-30);
        saveRow(FeaturesTypes::FeaturesConfig, c.status, c.tag1);
        passAfter(0);
        passAfter(61);
        passAfter(31 * 60);
        EXPECT_EQ(sent("GetConfigs"), c.expected);
    }
}

// A refused offline call must leave the row's time alone. If it were stamped, the interval would
// be used up without a request, and the refresh would be held back once the connection returned.
TEST_F(RefreshTest, OfflineNothingIsLetThroughAndTheThrottleTimeStays) {
    saveRow(FeaturesTypes::FeaturesConfig, 100, "30");
    const DateTime before = app().GetFeaturesConfig(FeaturesTypes::FeaturesConfig)->dt;
    configure("http://backend.test/", "offline");
    EXPECT_FALSE(app().doCallAPI(FeaturesTypes::FeaturesConfig));
    EXPECT_EQ(app().GetFeaturesConfig(FeaturesTypes::FeaturesConfig)->dt, before);
}

TEST_F(RefreshTest, TheLocationLookUpNeedsBothOfItsThrottleRows) {
    saveRow(FeaturesTypes::IPBasedLocation, 100, "http://geo.test/where");
    deleteRow(FeaturesTypes::SqlsDef);
    passAfter(0);
    EXPECT_EQ(sent("geo.test"), 0);
    saveRow(FeaturesTypes::SqlsDef, 100, "1440");
    // The second pass comes 61 s later because one within the minute would be skipped, and the
    // test would then fail for a reason unrelated to the rows.
    passAfter(61);
    EXPECT_EQ(sent("geo.test"), 1);
}

class LocationTest : public CoreTest {
  protected:
    // Saves the row with the look-up address, scripts the reply for that host and calls
    // getIPLocation() directly, so the scheduler's one-minute limit plays no part. The short
    // advance() gives the reply time to arrive before the caller checks the result.
    void answer(const std::string& body, int status = 200, const std::string& error = "") {
        saveRow(FeaturesTypes::IPBasedLocation, 100, "http://geo.test/where");
        fake().script("geo.test", {status, body, error});
        app().getIPLocation();
        advance(0.1);
    }
};

TEST_F(LocationTest, UnusableAnswersLeaveTheCountryAsItWas) {
    struct Case {
        const char* body;
        const char* logLine;
    };
    // A missing object, a number in place of the name and text that is no JSON all end in the
    // exception message. The body "null" is valid JSON, so it parses and is caught by a separate
    // check with its own message.
    for (const Case& c : {Case{R"({"ip":"1.2.3.4"})", "Catched Exception:"},
                          Case{R"({"geolocation_data":{"country_name":42}})", "Catched Exception:"},
                          Case{"<html>", "Catched Exception:"}, Case{"null", "J is NULL "}}) {
        SCOPED_TRACE(c.body);
        lines_.clear();
        answer(c.body);
        EXPECT_EQ(playerState().userProfile.country, "UnKnown");
        EXPECT_TRUE(logged(c.logLine));
    }
    lines_.clear();
    // Status 0 with an error text plays a connection that never produced a response, as opposed to
    // a response with an unusable body. The request count below covers the whole test, since
    // nothing clears it between cases.
    answer("", 0, "connection refused");
    EXPECT_TRUE(logged("Ip Response is NULL "));
    EXPECT_EQ(sent("SaveUserProfile"), 0);
}

TEST_F(LocationTest, AnOverlongOrEmptyCountryNameIsRefusedAndLogged) {
    // The sizes are 3,145,728, 65 and 0 bytes. The log must give the size, so a huge name is
    // reported without being needed in the line. The accepted name of 64 bytes at the end fixes
    // the upper limit from the other side.
    for (const std::string& name :
         {std::string(3ul * 1024 * 1024, 'A'), std::string(65, 'B'), std::string()}) {
        lines_.clear();
        answer(R"({"geolocation_data":{"country_name":")" + name + R"("}})");
        EXPECT_EQ(playerState().userProfile.country, "UnKnown");
        EXPECT_TRUE(logged("Location: country name of " + std::to_string(name.size()) + " bytes refused"));
    }
    EXPECT_EQ(sent("SaveUserProfile"), 0);
    answer(R"({"geolocation_data":{"country_name":")" + std::string(64, 'C') + R"("}})");
    EXPECT_EQ(playerState().userProfile.country, std::string(64, 'C'));
}

TEST_F(LocationTest, TheCountryIsSavedAndUploadedAndCaliforniaSetsCcpa) {
    // Texas has to come first: the test checks that the CCPA key does not exist at all, which
    // could no longer be shown once California had written it.
    answer(R"({"geolocation_data":{"country_name":"United States","region_name":"Texas"}})");
    EXPECT_EQ(playerState().userProfile.country, "United States");
    // The country is read back from the database as well as from the player state, so a change
    // made only in memory would not pass.
    EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->country, "United States");
    EXPECT_EQ(sent("SaveUserProfile"), 1);
    EXPECT_FALSE(prefs().hasKey(PrefKeys::CCPA));
    EXPECT_TRUE(logged("State: Texas"));

    answer(R"({"geolocation_data":{"country_name":"United States","region_name":"California"}})");
    EXPECT_EQ(prefs().getInt(PrefKeys::CCPA), 100);
    EXPECT_TRUE(app().isPrivacyApplied());
}

class SchedulerTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine().createObject("SchedulerManager").addComponent<SchedulerManager>();
    }
    // The test clock in seconds. Both tick counts are converted to double before dividing, so
    // fractions of a second survive for the gap checks.
    double nowSeconds() const { return double(clock_.utcNowTicks()) / double(TicksPerSecond); }
};

TEST_F(SchedulerTest, RepeatingEventsRunEveryIntervalAndOneShotsOnceThenGo) {
    const double t0 = nowSeconds();
    std::vector<double> repeats;
    std::vector<double> once;
    SchedulerManager::addNewEvent([&] { repeats.push_back(nowSeconds() - t0); }, 15, true);
    SchedulerManager::addNewEvent([&] { once.push_back(nowSeconds() - t0); }, 4, false);
    advance(70);
    // Events are checked about once a second, so each may run a little late. At the latest allowed
    // times the repeats fall near 17, 33, 49 and 65 s, which still makes four within the 70 s.
    ASSERT_GE(repeats.size(), 4u);
    EXPECT_GE(repeats[0], 15.0);
    EXPECT_LT(repeats[0], 17.0);
    for (std::size_t i = 1; i < repeats.size(); ++i) {
        const double gap = repeats[i] - repeats[i - 1];
        EXPECT_GE(gap, 14.99);
        EXPECT_LE(gap, 16.01);
    }
    ASSERT_EQ(once.size(), 1u);
    EXPECT_GE(once[0], 4.0);
    EXPECT_LT(once[0], 6.0);
    // Only the repeating event may be left; the one-shot has been taken off the list after its
    // single run.
    EXPECT_EQ(SchedulerManager::schedulerEventsList.size(), 1u);
    EXPECT_TRUE(logged("Adding to SchedulerManager: "));
}

// The event repeats every 2 s, so 10 s would give several runs if it stayed listed. Throwing
// removes it despite the repeat flag, and the exception's text goes to the log.
TEST_F(SchedulerTest, AFailingActionIsLoggedAndNotRunAgain) {
    int runs = 0;
    SchedulerManager::addNewEvent(
        [&] {
            ++runs;
            throw std::runtime_error("ad retry broke");
        },
        2, true);
    advance(10);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(logged("exp: ad retry broke"));
    EXPECT_TRUE(SchedulerManager::schedulerEventsList.empty());
}

// The inner event is added while the outer action is running. Its 3 s count from that moment, so
// at 2.5 s only the outer one has run, and by 6.5 s both have.
TEST_F(SchedulerTest, AnEventAddedByAnActionWaitsItsOwnInterval) {
    std::vector<int> order;
    SchedulerManager::addNewEvent(
        [&] {
            order.push_back(1);
            SchedulerManager::addNewEvent([&] { order.push_back(2); }, 3, false);
        },
        1, false);
    advance(2.5);
    EXPECT_EQ(order, std::vector<int>{1});
    advance(4);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace q3d::test

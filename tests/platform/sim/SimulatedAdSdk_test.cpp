/*
 * Runs the simulated ad SDK on the test clock, both headless and windowed, and checks when ads
 * load, show, pay and close. A test initialises the SDK, asks for a load, lets time pass with
 * advance and then shows the ad. What happens comes back in two ways: listener callbacks that a
 * recorder turns into an ordered list of strings, and JSON lines in the SDK's event file. The last
 * tests need no SDK and check how a settings block is parsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/sim/SimulatedAdSdk.h"
#include "support/AppTest.h"

namespace q3d::test {
namespace {

using Kind = sim::SimulatedAdSdk::Kind;

// Records the SDK's events in order, as "name" or "name:detail".
struct Recorder {
    std::vector<std::string> events;
    // The callbacks capture this recorder's address, so it must not move and must outlive the SDK
    // that holds them.
    AdSdkListener listener() {
        AdSdkListener l;
        l.onInitialized = [this](ConsentDialogState s) {
            // The consent state is written as its number, so state 1 is recorded as init:1.
            add("init:" + std::to_string(static_cast<int>(s)));
        };
        l.onInterstitialLoaded = [this](const std::string&) { add("iLoaded"); };
        l.onInterstitialLoadFailed = [this](const std::string&, int) { add("iLoadFailed"); };
        l.onInterstitialDisplayFailed = [this](const std::string&, int) { add("iDisplayFailed"); };
        l.onInterstitialDisplayed = [this](const std::string&) { add("iDisplayed"); };
        l.onInterstitialHidden = [this](const std::string&) { add("iHidden"); };
        l.onRewardedLoaded = [this](const std::string&) { add("rLoaded"); };
        l.onRewardedLoadFailed = [this](const std::string&, int) { add("rLoadFailed"); };
        l.onRewardedDisplayFailed = [this](const std::string&, int) { add("rDisplayFailed"); };
        l.onRewardedDisplayed = [this](const std::string&) { add("rDisplayed"); };
        l.onRewardedHidden = [this](const std::string&) { add("rHidden"); };
        l.onRewardReceived = [this](const std::string&, const std::string&, int) { add("reward"); };
        return l;
    }
    void add(std::string e) { events.push_back(std::move(e)); }
};

class SimulatedAdSdkTest : public AppTest {
  protected:
    // Replaces any SDK made earlier in the test but keeps the recorded events, so a test that
    // compares the whole list has to clear it first.
    sim::SimulatedAdSdk& make(sim::SimAdsSettings s = {}, bool windowed = false) {
        sdk = std::make_unique<sim::SimulatedAdSdk>(s, windowed);
        sdk->setListener(rec.listener());
        return *sdk;
    }
    sim::SimulatedAdSdk& initialised(sim::SimAdsSettings s = {}, bool windowed = false) {
        // These two values overwrite whatever the caller passed. Loads then take 0.5 s, which is
        // why the tests advance 0.6 s before they expect an answer.
        s.initSeconds = 0.0;
        s.loadSeconds = 0.5;
        make(s, windowed).initialize();
        advance(0.1);
        return *sdk;
    }
    // Reads the event file again on each call and keeps the lines of one event; a line without an
    // event name counts as an empty name.
    std::vector<Json> lines(const std::string& event) const {
        std::vector<Json> out;
        for (Json& l : sdk->file().lines())
            if (l.value("event", "") == event) out.push_back(l);
        return out;
    }
    void TearDown() override {
        // The SDK goes first, while the engine and the recorder it reports to still exist.
        sdk.reset();
        // Room kept for a banner is screen state outside the SDK, and would otherwise shift the
        // safe insets of the next test.
        clearScreenReservations();
        AppTest::TearDown();
    }
    Recorder rec;
    std::unique_ptr<sim::SimulatedAdSdk> sdk;
};

TEST_F(SimulatedAdSdkTest, InitialisesAfterItsDelayReportingTheConfiguredConsentState) {
    sim::SimAdsSettings s;
    s.initSeconds = 2.0;
    s.consentState = 1;
    make(s).initialize();
    // 1.9 s is just short of the 2 s delay and the next step reaches 2.1 s, so the start is pinned
    // from both sides.
    advance(1.9);
    EXPECT_FALSE(sdk->isInitialized());
    EXPECT_TRUE(rec.events.empty());
    advance(0.2);
    EXPECT_TRUE(sdk->isInitialized());
    EXPECT_EQ(rec.events, std::vector<std::string>{"init:1"});
    ASSERT_EQ(lines("initComplete").size(), 1u);
    EXPECT_EQ(lines("initComplete")[0]["consentState"], 1);
}

TEST_F(SimulatedAdSdkTest, AnSdkThatNeverInitialisesHasNothingReady) {
    sim::SimAdsSettings s;
    s.initializes = false;
    make(s).initialize();
    sdk->loadInterstitial("i");
    // Far longer than a default load takes, so the ad is missing because the SDK never started and
    // not because it is late.
    advance(10.0);
    EXPECT_FALSE(sdk->isInitialized());
    EXPECT_FALSE(sdk->isInterstitialReady("i"));
}

TEST_F(SimulatedAdSdkTest, DefaultLoadsFillBetweenOneAndThreeSeconds) {
    make().initialize();
    advance(1.1);  // initialised
    for (int i = 0; i < 5; ++i) {
        sdk->loadRewardedAd("r");
        // The checks fall at 0.98 s and 3.03 s after the request, just outside the range of one to
        // three seconds at either end.
        advance(0.98);
        EXPECT_FALSE(sdk->isRewardedAdReady("r")) << "no load fills in under a second";
        advance(2.05);
        EXPECT_TRUE(sdk->isRewardedAdReady("r"));
        sdk->showRewardedAd("r");
        // Lets the 15 s video finish, so the next round starts with no ad on screen.
        advance(16.0);
    }
}

TEST_F(SimulatedAdSdkTest, TheFillRateDecidesAndTheSameSeedRepeatsTheSameFills) {
    // Makes a new SDK for the seed and returns its fills as text, with 1 for a filled load and 0
    // for a failed one.
    auto fills = [this](std::int64_t seed) {
        sim::SimAdsSettings s;
        s.fillRate = 0.5;
        s.seed = seed;
        initialised(s);
        std::string pattern;
        for (int i = 0; i < 24; ++i) {
            sdk->loadInterstitial("i");
            advance(0.6);
            pattern += sdk->isInterstitialReady("i") ? '1' : '0';
            // A filled ad is shown and played out (5 s when headless), so the next round tests a
            // new load and not the ad left from this one.
            if (sdk->isInterstitialReady("i")) {
                sdk->showInterstitial("i", "GameOver");
                advance(5.5);
            }
        }
        return pattern;
    };
    const std::string first = fills(7);
    EXPECT_EQ(fills(7), first);
    // Both outcomes must occur, or the comparison above would also hold for an SDK that ignores
    // the rate.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(first.find('1'), std::string::npos);

    sim::SimAdsSettings never;
    never.fillRate = 0.0;
    initialised(never);
    sdk->loadRewardedAd("r");
    advance(0.6);
    EXPECT_FALSE(sdk->isRewardedAdReady("r"));
    EXPECT_EQ(rec.events.back(), "rLoadFailed");
}

TEST_F(SimulatedAdSdkTest, HeadlessInterstitialPlaysFiveSecondsAndItsLinesCarryPlacementAndLevel) {
    initialised();
    sdk->loadInterstitial("i");
    advance(0.6);
    // Set before the show, because the show and hidden lines are both expected to carry this
    // level.
    sdk->setSegmentLevel(12);
    sdk->showInterstitial("i", "GameOver");
    EXPECT_FALSE(sdk->isInterstitialReady("i")) << "a shown ad is used up";
    advance(4.9);
    EXPECT_TRUE(sdk->isShowingAd());
    advance(0.2);
    EXPECT_FALSE(sdk->isShowingAd());
    // Only the last two events are compared; the initialisation and the load were recorded before
    // them.
    EXPECT_EQ(std::vector<std::string>(rec.events.end() - 2, rec.events.end()),
              (std::vector<std::string>{"iDisplayed", "iHidden"}));
    for (const char* event : {"show", "hidden"}) {
        ASSERT_EQ(lines(event).size(), 1u) << event;
        EXPECT_EQ(lines(event)[0]["unit"], "interstitial");
        EXPECT_EQ(lines(event)[0]["placement"], "GameOver");
        EXPECT_EQ(lines(event)[0]["level"], 12);
    }
}

struct OrderCase {
    // Whether the reward is reported before or after the ad is hidden; a game has to cope with
    // both orders.
    bool rewardBeforeHidden;
    std::vector<std::string> expected;
};

class RewardOrderTest : public SimulatedAdSdkTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RewardOrderTest, RewardedVideoPaysAtFifteenSecondsInTheConfiguredOrder) {
    sim::SimAdsSettings s;
    s.rewardBeforeHidden = GetParam().rewardBeforeHidden;
    initialised(s);
    sdk->loadRewardedAd("r");
    advance(0.6);
    // Drops the initialisation and load events, so the whole list can be compared from here on.
    rec.events.clear();
    sdk->showRewardedAd("r");
    // At 14.8 s the ad has only been displayed; at 15.1 s the reward and the hiding have both been
    // reported.
    advance(14.8);
    EXPECT_EQ(rec.events, std::vector<std::string>{"rDisplayed"});
    advance(0.3);
    EXPECT_EQ(rec.events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardOrderTest,
                         ::testing::Values(OrderCase{true, {"rDisplayed", "reward", "rHidden"}},
                                           OrderCase{false, {"rDisplayed", "rHidden", "reward"}}));

TEST_F(SimulatedAdSdkTest, FailuresOnDemandAndShowsOfNothingReadyFailToDisplayInALaterFrame) {
    initialised();
    // Each load uses up one of the two ordered failures, so the third load fills again without any
    // reset.
    sdk->failNextLoads(Kind::Interstitial, 2);
    for (int i = 0; i < 2; ++i) {
        sdk->loadInterstitial("i");
        advance(0.6);
        EXPECT_EQ(rec.events.back(), "iLoadFailed");
    }
    sdk->loadInterstitial("i");
    advance(0.6);
    EXPECT_EQ(rec.events.back(), "iLoaded");

    sdk->failNextDisplay(Kind::Interstitial);
    sdk->showInterstitial("i", "Home");
    EXPECT_EQ(rec.events.back(), "iLoaded") << "never inside the call";
    advance(0.05);
    EXPECT_EQ(rec.events.back(), "iDisplayFailed");
    EXPECT_FALSE(sdk->isShowingAd());

    sdk->showRewardedAd("r");  // nothing loaded
    advance(0.05);
    EXPECT_EQ(rec.events.back(), "rDisplayFailed");
    // One failure was ordered and one came from showing an ad that was never loaded; both are
    // logged in the same way.
    EXPECT_EQ(lines("displayFailed").size(), 2u);
}

TEST_F(SimulatedAdSdkTest, WindowedCloseButtonWorksFromFiveSecondsAndAnEarlyCloseEarnsNothing) {
    initialised({}, true);
    sdk->loadRewardedAd("r");
    advance(0.6);
    sdk->showRewardedAd("r");
    // The close is refused at 4 s and accepted at 6 s, on either side of the 5 s limit.
    advance(4.0);
    EXPECT_FALSE(sdk->closeAd()) << "no close button before 5 s";
    advance(2.0);
    EXPECT_TRUE(sdk->closeAd());
    EXPECT_EQ(rec.events.back(), "rHidden");
    // Carries the clock well beyond the 15 s mark at which a full view would have paid, so a late
    // reward would show up here.
    advance(20.0);
    EXPECT_TRUE(lines("reward").empty());

    sdk->loadInterstitial("i");
    advance(0.6);
    sdk->showInterstitial("i", "GameOver");
    // A headless interstitial would have ended at 5 s; this one is still up at 14 s and gone at
    // 15.1 s.
    advance(14.0);
    EXPECT_TRUE(sdk->isShowingAd()) << "a windowed interstitial runs to 15 s unless closed";
    advance(1.1);
    EXPECT_FALSE(sdk->isShowingAd());
}

// Room is kept from the moment a banner is created, not while it is visible, so the layout does
// not jump when it is shown or hidden. Creating one at the other edge moves the room there and
// frees the first edge.
TEST_F(SimulatedAdSdkTest, ACreatedBannerKeepsItsEdgeOfTheScreenShownOrHidden) {
    screen().height = 1920;
    initialised();
    EXPECT_EQ(safeInsets().bottom, 0.0f) << "no banner, no room kept";
    sdk->createBanner("", BannerPosition::BottomCenter);  // the default configuration names no unit
    EXPECT_FLOAT_EQ(safeInsets().bottom, 100.0f);
    EXPECT_FALSE(sdk->isBannerShown()) << "hidden until shown";
    sdk->showBanner("");
    EXPECT_TRUE(sdk->isBannerShown());
    EXPECT_EQ(safeInsets().top, 0.0f);
    sdk->hideBanner("");
    EXPECT_FALSE(sdk->isBannerShown());
    EXPECT_FLOAT_EQ(safeInsets().bottom, 100.0f);
    sdk->createBanner("b", BannerPosition::TopCenter);
    EXPECT_FLOAT_EQ(safeInsets().top, 100.0f);
    EXPECT_EQ(safeInsets().bottom, 0.0f);
    screen().height = 960;
}

// A settings block with one bad member, and the key its warning must name.
struct BadMember {
    const char* json;
    const char* key;
};

class SettingsTest : public SimulatedAdSdkTest, public ::testing::WithParamInterface<BadMember> {};

TEST_P(SettingsTest, EachBadMemberKeepsItsDefaultWithOneWarning) {
    const Json block = Json::parse(GetParam().json);
    const sim::SimAdsSettings s = sim::parseSimAdsSettings(block);
    // Compared with a default-built object instead of literals, so the test still holds if a
    // default changes.
    const sim::SimAdsSettings d;
    EXPECT_EQ(s.fillRate, d.fillRate);
    EXPECT_EQ(s.loadSeconds, d.loadSeconds);
    EXPECT_EQ(s.initSeconds, d.initSeconds);
    EXPECT_EQ(s.consentState, d.consentState);
    EXPECT_EQ(s.rewardBeforeHidden, d.rewardBeforeHidden);
    EXPECT_EQ(s.seed, d.seed);
    // The key is searched with its quotes, so a longer word that contains it does not count. The
    // count of one also rules out a repeated warning.
    EXPECT_EQ(countLogged(std::string("\"") + GetParam().key + "\""), 1) << allLogText();
}

// The cases cover numbers out of range, a wrong JSON type, a fraction where a whole number is
// needed, and an unknown key: fillrate differs from fillRate only in its capital letter.
INSTANTIATE_TEST_SUITE_P(Members, SettingsTest,
                         ::testing::Values(BadMember{R"({"fillRate": 1.5})", "fillRate"},
                                           BadMember{R"({"fillRate": "0.9"})", "fillRate"},
                                           BadMember{R"({"loadSeconds": 601})", "loadSeconds"},
                                           BadMember{R"({"initSeconds": -1})", "initSeconds"},
                                           BadMember{R"({"consentState": 3})", "consentState"},
                                           BadMember{R"({"consentState": 1.5})", "consentState"},
                                           BadMember{R"({"rewardBeforeHidden": 1})", "rewardBeforeHidden"},
                                           BadMember{R"({"seed": -4})", "seed"},
                                           BadMember{R"({"fillrate": 0.5})", "fillrate"}));

TEST_F(SimulatedAdSdkTest, GoodMembersAreTakenAndBadOnesBesideThemDoNotSpoilThem) {
    const sim::SimAdsSettings s = sim::parseSimAdsSettings(
        Json::parse(R"({"fillRate": 0.9, "loadSeconds": 2, "consentState": 0, "rewardBeforeHidden": false,
                        "seed": "x"})"));
    EXPECT_DOUBLE_EQ(s.fillRate, 0.9);
    EXPECT_DOUBLE_EQ(s.loadSeconds, 2.0);
    EXPECT_EQ(s.consentState, 0);
    EXPECT_FALSE(s.rewardBeforeHidden);
    // The text given for the seed is refused and leaves the default of 1. Only that member is
    // warned about, though it shares the block with four good ones.
    EXPECT_EQ(s.seed, 1);
    EXPECT_EQ(countLogged("default kept"), 1);
}

}  // namespace
}  // namespace q3d::test

/*
 * Checks when AdsManager lets an interstitial show, what it reports for a rewarded video and when
 * it offers one. The gate tests backdate the stored times and edit the cached feature rows instead
 * of waiting for real gaps. The video tests collect outcome codes in order: 300 when the video
 * starts, then 100 if it was earned or 400 if it was not, and -100 when none could be shown.
 * Comparing whole vectors also proves that no code comes twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "platform/datetime.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/AdPacingWrite.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"

namespace q3d::test {
namespace {

using Kind = sim::SimulatedAdSdk::Kind;

class AdsManagerTest : public AdsFixture {
  protected:
    // The cached feature rows, loaded; tests edit them in place.
    std::vector<FeaturesConfig>& rows() {
        // The result is dropped: the call is made to fill the cache that the next line hands out
        // by reference.
        FeaturesConfigStore::GetFeaturesConfig(FeaturesTypes::INTERSTITIAL_ADS);
        return writePlayerState().fc;
    }
    void dropRow(int type) {
        // Without its row the interstitial gate falls back to its defaults, while rewarded videos
        // are no longer offered at all.
        std::erase_if(rows(), [type](const FeaturesConfig& r) { return r.type == type; });
    }
    // Points into the cached vector, so the pointer must not be used after dropRow(). Null when
    // there is no such row.
    FeaturesConfig* row(int type) {
        for (FeaturesConfig& r : rows())
            if (r.type == type) return &r;
        return nullptr;
    }
    // Records every outcome code a rewarded video reports.
    AdsManager::StatusCallBackDelegate recordInto(std::vector<int>& codes) {
        // Holds the vector by reference, so the vector must outlive the last callback of the
        // video.
        return [&codes](int status) { codes.push_back(status); };
    }
    AdsManager& ads() { return AdsManager::instance(); }
};

// The gate, without a feature row (the defaults 90/120/180/300/120), by placement, level and
// the seconds since the end of the last interstitial (or since going to the background).
struct GateCase {
    const char* placement;
    int level;
    // Applied to the last interstitial and to the move to the background alike, so a case need not
    // say which of the two its placement reads.
    double secondsSince;
    bool expected;
};

class GateTest : public AdsManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, PlacementLevelAndGapDecide) {
    const GateCase c = GetParam();
    dropRow(FeaturesTypes::INTERSTITIAL_ADS);
    ready();
    setLevel(c.level);
    // Written after ready(), which advances the clock by 1 s. Set earlier, the Home case at level
    // 19 with 180 s would be judged at 181 s and pass.
    writeAdPacing().lastIntShownDT = DateTime::now().addSeconds(-c.secondsSince);
    writeSessionState().appBGDT = DateTime::now().addSeconds(-c.secondsSince);
    EXPECT_EQ(ads().doShowIntersialForGame(c.placement), c.expected)
        << c.placement << " level " << c.level << " after " << c.secondsSince << " s";
}

// The gap must be exceeded, not just reached: Home at level 19 needs 90 x 2 = 180 s, so 180 is
// refused and 181 passes. The other defaults are 120 for GameOver and GameReset, 180 for BG and
// 300 for AdBreak. BG at level 10 with 300 s shows the doubling, since 300 is above 180 but below
// 360.
INSTANTIATE_TEST_SUITE_P(Defaults, GateTest,
                         ::testing::Values(
                             // Levels 1 to 5 never, whatever the gap.
                             GateCase{"GameOver", 5, 100000, false}, GateCase{"Home", 1, 100000, false},
                             GateCase{"AdBreak", 5, 100000, false}, GateCase{"BG", 5, 100000, false},
                             // Below level 20 the gaps double: Home/PausedScreen 180, GameOver/GameReset 240,
                             // AdBreak 600, BG 360.
                             GateCase{"Home", 19, 180, false}, GateCase{"Home", 19, 181, true},
                             GateCase{"PausedScreen", 19, 179, false},
                             GateCase{"PausedScreen", 19, 181, true}, GateCase{"GameOver", 6, 239, false},
                             GateCase{"GameOver", 6, 241, true}, GateCase{"GameReset", 19, 240, false},
                             GateCase{"GameReset", 19, 241, true}, GateCase{"AdBreak", 10, 599, false},
                             GateCase{"AdBreak", 10, 601, true}, GateCase{"BG", 10, 300, false},
                             GateCase{"BG", 10, 361, true},
                             // From level 20 they halve back.
                             GateCase{"Home", 20, 89, false}, GateCase{"Home", 20, 91, true},
                             GateCase{"GameOver", 20, 121, true}, GateCase{"AdBreak", 20, 301, true},
                             GateCase{"BG", 20, 181, true},
                             // Unknown placements never.
                             GateCase{"Shop", 30, 100000, false}, GateCase{"", 30, 100000, false}));

TEST_F(AdsManagerTest, InstallAgeHoldsBackEveryInterstitialAndAMissingInstallDateIsStoredAsNow) {
    dropRow(FeaturesTypes::INTERSTITIAL_ADS);
    ready();
    // Far beyond the doubled GameOver gap of 240 s, so from here on the install age alone decides.
    writeAdPacing().lastIntShownDT = DateTime::now().addSeconds(-10000);
    // The fixture's level 10 doubles the 120 s to 240 s, and 239 and 241 lie on either side of it.
    setInstallAge(239);  // 120 s doubled below level 20
    EXPECT_FALSE(ads().doShowIntersialForGame("GameOver"));
    setInstallAge(241);
    EXPECT_TRUE(ads().doShowIntersialForGame("GameOver"));
    prefs().deleteKey(PrefKeys::installDt);
    // A missing date is taken as now, which makes the install age zero and refuses the ad.
    EXPECT_FALSE(ads().doShowIntersialForGame("GameOver"));
    // The clock stands still between the calls, so the stored date can be compared for equality.
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::installDt, DateTime::never()), DateTime::now());
    EXPECT_TRUE(prefs().hasKey(PrefKeys::lastINTCheckDt)) << "every check is recorded";
}

TEST_F(AdsManagerTest, FirstHomeAfterLaunchWaitsForTheGapFromLaunch) {
    dropRow(FeaturesTypes::INTERSTITIAL_ADS);
    ready();  // The ad pacing starts with the last interstitial at launch
    setLevel(19);
    // With the second spent in ready() this makes about 171 s, under the doubled Home gap of 180
    // s. The next 12 s bring it to about 183 s.
    advance(170.0);
    EXPECT_FALSE(ads().doShowIntersialForGame("Home"));
    advance(12.0);
    EXPECT_TRUE(ads().doShowIntersialForGame("Home"));
}

TEST_F(AdsManagerTest, RowTagsReplaceTheDefaultsAndAnEmptyTagReadsAsZero) {
    ready();
    FeaturesConfig* r = row(FeaturesTypes::INTERSTITIAL_ADS);
    ASSERT_NE(r, nullptr);
    writeAdPacing().lastIntShownDT = DateTime::now().addSeconds(-100000);
    // Zero has two meanings here: in this tag it switches ad breaks off, but in the install-age
    // and gap tags it means no wait at all.
    r->tag4 = "";  // ad breaks off
    EXPECT_FALSE(ads().doShowIntersialForGame("AdBreak"));
    // Doubled to 600 s at level 10, still far below the 100000 s set above.
    r->tag4 = "300";
    EXPECT_TRUE(ads().doShowIntersialForGame("AdBreak"));
    r->tag2 = "";  // no install-age wait
    setInstallAge(1);
    EXPECT_TRUE(ads().doShowIntersialForGame("GameOver"));
    r->tag5 = "text";  // unparsable: 0, so any gap passes
    writeAdPacing().lastIntShownDT = DateTime::now().addSeconds(-1);
    EXPECT_TRUE(ads().doShowIntersialForGame("GameOver"));
}

TEST_F(AdsManagerTest, NoReadyAdOrNoNetworkAnswersFalse) {
    // The clock has not moved since the install, so the SDK is not ready although the gap is long
    // past.
    install();
    writeAdPacing().lastIntShownDT = DateTime::now().addSeconds(-100000);
    EXPECT_FALSE(ads().doShowIntersialForGame("GameOver")) << "not initialised yet";
    advance(1.0);
    EXPECT_TRUE(ads().doShowIntersialForGame("GameOver"));
    // The ad is still loaded and the gap unchanged, so the network is the only reason left for the
    // refusal.
    configure("", "offline");
    EXPECT_FALSE(ads().doShowIntersialForGame("GameOver"));
}

TEST_F(AdsManagerTest, AnInterstitialCountsAndRestartsEveryGapFromItsEnd) {
    ready();
    writeAdPacing().lastIntShownDT = DateTime::now().addSeconds(-100000);
    int* closed = countBus(EvtType::OnInterstitialClosed);
    ads().showInterstitial("GameOver");
    // Long enough for the interstitial to end, and short enough for the age check below to tell
    // its end from its start.
    advance(5.2);
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(adPacing().ints, 1);
    EXPECT_EQ(sessionState().userSession.intShow, 1);
    // The date in memory and the one in the preferences must be the same instant.
    EXPECT_EQ(adPacing().lastIntShownDT, getDateTime(prefs(), PrefKeys::lastINTDt, DateTime::never()));
    // 5.2 s after the show the date is less than 0.5 s old, so it was taken at the end of the ad
    // and not at its start.
    EXPECT_LT((DateTime::now() - adPacing().lastIntShownDT).totalSeconds(), 0.5);
    const auto& pending = sessionState().analyticsPendingEvtList;  // analytics not started here
    EXPECT_EQ(std::count(pending.begin(), pending.end(), "INT_Shown"), 1);
    advance(1.0);
    // This request goes through the gate again and is refused there, so the SDK still records a
    // single show.
    ads().showInterstitial("Home");
    EXPECT_TRUE(adLines("show").size() == 1u) << "the new gap counts from the end of the last one";
}

TEST_F(AdsManagerTest, ReturnFromBackgroundResetsLastIntDtOnlyAfterFiveMinutesSinceTheLastCheck) {
    ready();
    // The answer doesn't matter: asking is enough to record the time of the check.
    ads().doShowIntersialForGame("GameOver");  // a check now
    advance(200.0);
    ads().ResetInterstitialOnBG();
    EXPECT_TRUE(logged("Not Resetting lastINTDt on BG as user returns with in 5 hmins"));
    // 200 + 150 = 350 s since the check, over the 300 s limit. The first reset call did not count
    // as a check, or only 150 s would have passed.
    advance(150.0);
    ads().ResetInterstitialOnBG();
    EXPECT_TRUE(logged("Resetting  lastINTDt on BG"));
    EXPECT_EQ(getDateTime(prefs(), PrefKeys::lastINTDt, DateTime::never()), DateTime::now());
}

struct RewardCase {
    bool rewardBeforeHidden;
    // The complete list of codes in order; the last one decides whether the video counts as paid.
    std::vector<int> codes;
};

class RewardedOrderTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedOrderTest, EitherEventOrderGivesOneOutcomeAndCountsOnce) {
    sim::SimAdsSettings s = fastSettings();
    s.rewardBeforeHidden = GetParam().rewardBeforeHidden;
    install(s);
    ready();
    std::vector<int> codes;
    ads().showRewardBaseAd(recordInto(codes));
    // Long enough for the video, its reward and its dismissal in either order.
    advance(16.0);
    EXPECT_EQ(codes, GetParam().codes);
    const bool paid = GetParam().codes.back() == RewardedStatus::Earned;
    EXPECT_EQ(adPacing().rv, paid ? 1 : 0);
    EXPECT_EQ(sessionState().userSession.rvShow, paid ? 1 : 0);
    // The stored callback is released after the final code, so a later event has nobody left to
    // report to.
    EXPECT_FALSE(AdsManager::statusCallBack);
    EXPECT_FALSE(sessionState().blockInterstitialAds);
}

// A reward that comes right after the dismissal still pays the watched video.
INSTANTIATE_TEST_SUITE_P(Orders, RewardedOrderTest,
                         ::testing::Values(RewardCase{true, {300, 100}}, RewardCase{false, {300, 100}}));

// The reward event may trail the dismissal by a moment: within the grace it pays once, after it
// the caller has heard 400 and a reward pays nothing.
TEST_F(AdsManagerTest, ARewardAfterTheDismissalPaysOnceWithinTheGraceAndNotAfterIt) {
    // The first delay falls inside the grace and the second 1.5 s after it. The display event is
    // never raised here, so neither list has a 300.
    const struct Case {
        double rewardAfter;
        std::vector<int> codes;
    } cases[] = {{1.5, {100}}, {AdsManager::LateRewardSeconds + 1.5, {400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewardAfter);
        ScriptedAdSdk& s = scripted();
        // scripted() renews the mediation manager but not the pacing counts, so the paid videos
        // are compared as a difference from one case to the next.
        const int rvBefore = adPacing().rv;
        std::vector<int> codes;
        ads().showRewardBaseAd(recordInto(codes));
        ASSERT_EQ(s.rewardedShown, 1);
        s.listener().onRewardedHidden("r");
        advance(c.rewardAfter);
        s.listener().onRewardReceived("r", "coins", 1);
        // A full grace passes after the reward, so a timeout still pending from the dismissal
        // would show up as an extra code.
        advance(AdsManager::LateRewardSeconds + 2.0);
        s.listener().onRewardReceived("r", "coins", 1);  // a repeat never pays again
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(adPacing().rv - rvBefore, c.codes.back() == RewardedStatus::Earned ? 1 : 0);
        EXPECT_FALSE(sessionState().blockInterstitialAds);
    }
}

// The clock never moves in this test, so the code has to arrive inside the call itself. The
// callback must not be kept afterwards either.
TEST_F(AdsManagerTest, NothingLoadedAnswersMinus100BeforeReturning) {
    install();
    std::vector<int> codes;
    ads().showRewardBaseAd(recordInto(codes));
    EXPECT_EQ(codes, std::vector<int>{RewardedStatus::Unavailable});
    EXPECT_FALSE(AdsManager::statusCallBack);
}

TEST_F(AdsManagerTest, AVideoThatFailsToDisplayAnswersMinus100) {
    ready();
    // A video is loaded, but its display fails. The caller hears -100 with no 300 before it,
    // because the video never started.
    sdk->failNextDisplay(Kind::Rewarded);
    std::vector<int> codes;
    ads().showRewardBaseAd(recordInto(codes));
    advance(0.1);
    EXPECT_EQ(codes, std::vector<int>{RewardedStatus::Unavailable});
}

TEST_F(AdsManagerTest, ASecondRequestWhileAVideoPlaysNeverPaysTwiceAndTheFirstCallerIsPaid) {
    ready();
    std::vector<int> first, second;
    ads().showRewardBaseAd(recordInto(first));
    advance(3.0);
    // The second caller is turned away at once, and its callback must not replace the one the
    // running video will report to.
    ads().showRewardBaseAd(recordInto(second));
    EXPECT_EQ(second, std::vector<int>{RewardedStatus::Unavailable});
    // 3 + 14 = 17 s, enough for the first video to finish and pay.
    advance(14.0);
    EXPECT_EQ(first, (std::vector<int>{300, 100}));
    EXPECT_EQ(second, std::vector<int>{RewardedStatus::Unavailable});
    EXPECT_EQ(adPacing().rv, 1);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyInAWindowPaysNothing) {
    install(fastSettings(), true);
    ready();
    std::vector<int> codes;
    ads().showRewardBaseAd(recordInto(codes));
    advance(6.0);
    ASSERT_TRUE(sdk->closeAd());
    // Outlasts the grace for a late reward, after which 400 is reported.
    advance(20.0);
    EXPECT_EQ(codes, (std::vector<int>{300, 400}));
    EXPECT_EQ(adPacing().rv, 0);
}

TEST_F(AdsManagerTest, RewardedAvailabilityNeedsTheFeatureAnInstallAgeOf91SecondsAndAVideo) {
    install();
    EXPECT_FALSE(ads().isRewardedVideoAvailable()) << "nothing loaded yet";
    advance(1.0);
    EXPECT_TRUE(ads().isRewardedVideoAvailable());
    // 90 s is refused and 91 s accepted, so the age must be more than 90 s.
    setInstallAge(90);
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    setInstallAge(91);
    EXPECT_TRUE(ads().isRewardedVideoAvailable());
    prefs().deleteKey(PrefKeys::installDt);
    EXPECT_FALSE(ads().isRewardedVideoAvailable()) << "a missing install date counts as 60 s";
    // Back to an age that passes, so the dropped row is the only possible cause of the last
    // refusal.
    setInstallAge(3600);
    dropRow(FeaturesTypes::REWARDED_ADS);
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, CheckForRVPublishesVideoAdLoadedOnlyWhileAVideoMayBeOffered) {
    // Subscribed before the install, so the event published by the load itself is counted too.
    int* loaded = countBus(EvtType::VideoAdLoaded);
    install();
    advance(1.0);  // the load itself publishes once
    EXPECT_EQ(*loaded, 1);
    ads().checkForRV();
    EXPECT_EQ(*loaded, 2);
    // An age of 10 s is below the 91 s needed for an offer, so the check publishes nothing
    // although a video is loaded.
    setInstallAge(10);
    ads().checkForRV();
    EXPECT_EQ(*loaded, 2);
}

TEST_F(AdsManagerTest, ShowingTheBannerTwiceShowsItOnceAndHidingIsAlwaysPassedOn) {
    ready();
    ads().showBanner();
    ads().showBanner();
    // The text of the repeat message contains that of the first one, so both calls match it: 2 - 1
    // = 1 real showing.
    EXPECT_EQ(countLogged("Showing Banner") - countLogged("Already Showing Banner"), 1);
    EXPECT_EQ(countLogged("Already Showing Banner"), 1);
    EXPECT_EQ(adLines("bannerShow").size(), 1u);
    ads().destroyBanner();
    EXPECT_TRUE(AdsManager::isBnrHidden);
    EXPECT_EQ(adLines("bannerHide").size(), 1u);
    EXPECT_FALSE(sdk->isBannerShown());
}

}  // namespace
}  // namespace q3d::test

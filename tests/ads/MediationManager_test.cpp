/*
 * Runs the mediation manager against the simulated SDK and checks its initialisation, consent,
 * loading and showing. The evidence is mostly the SDK's own event file, read through adLines(),
 * together with the log and the session and pacing state. Settings that are sent during
 * initialisation are written before install(). The loading tests place their checks around the 4 s
 * retry and the 180 s watchdog limit by adding up the virtual time spent.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "platform/prefs.h"
#include "storage/AdPacing.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "support/ServiceDoubles.h"

namespace q3d::test {
namespace {

using Kind = sim::SimulatedAdSdk::Kind;

class MediationTest : public AdsFixture {};

TEST_F(MediationTest, InitialisationSetsUpEveryUnitAndLoadsBothKinds) {
    install();
    EXPECT_FALSE(MediationManager::instance().isInterstitialLoaded()) << "nothing before the SDK is ready";
    // Keeps the SDK installed above and runs the clock until it has initialised and loaded.
    ready();
    EXPECT_EQ(adLines("bannerCreate").size(), 1u);
    EXPECT_EQ(adLines("bannerCreate")[0]["position"], "bottom");
    EXPECT_EQ(adLines("muted").size(), 1u);
    EXPECT_TRUE(logged("Do Not Show user consent dialog"));
    EXPECT_TRUE(adPacing().IS_INT_REQUESTED);
    EXPECT_TRUE(adPacing().IS_RV_REQUESTED);
}

TEST_F(MediationTest, AdsAreMutedExactlyWhenTheGameSoundsAreOff) {
    for (const bool sounds : {true, false}) {
        // Written before the install, because the mute state is handed over while the SDK
        // initialises.
        writeGameSettings().sounds = sounds;
        install();
        ready();
        const std::vector<Json> muted = adLines("muted");  // the file keeps the earlier SDK's lines
        ASSERT_FALSE(muted.empty());
        // The last line belongs to the newest SDK, and muted is the opposite of sounds.
        EXPECT_EQ(muted.back()["value"], !sounds) << "sounds " << sounds;
    }
}

struct ConsentCase {
    int consentState;
    bool ccpa;
    int adConsent;
    // How many calls of each kind and value the SDK must have received; at most one of the four is
    // 1 in any case.
    int doNotSellTrue, doNotSellFalse, consentTrue, consentFalse;
};

class ConsentTest : public MediationTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, ConsentGoesToTheSdkAsDoNotSellUnderCcpaElseAsUserConsent) {
    const ConsentCase c = GetParam();
    // The stored answers must be in place before install(), since initialisation passes them on.
    prefs().setInt(PrefKeys::PrivacyDone, 100);
    if (c.ccpa) prefs().setInt(PrefKeys::CCPA, 100);
    writePlayerState().userProfile.adConsent = c.adConsent;
    sim::SimAdsSettings s = fastSettings();
    s.consentState = c.consentState;
    install(s);
    advance(1.0);
    auto countValue = [&](const char* event, bool value) {
        int n = 0;
        for (const Json& l : adLines(event)) n += l["value"] == value ? 1 : 0;
        return n;
    };
    EXPECT_EQ(countValue("doNotSell", true), c.doNotSellTrue);
    EXPECT_EQ(countValue("doNotSell", false), c.doNotSellFalse);
    EXPECT_EQ(countValue("consent", true), c.consentTrue);
    EXPECT_EQ(countValue("consent", false), c.consentFalse);
    // State 1 is the one in which consent is applied; in states 0 and 2 the flag stays false and
    // nothing is sent.
    EXPECT_EQ(adPacing().isMediationConsentApply, c.consentState == 1);
}

// A consent of -100 is a refusal: under CCPA it sends do-not-sell true, elsewhere user consent
// false. Values of 100 and 0 count as agreement, so 100 under CCPA sends do-not-sell false and 0
// elsewhere sends consent true.
INSTANTIATE_TEST_SUITE_P(
    States, ConsentTest,
    ::testing::Values(ConsentCase{1, true, -100, 1, 0, 0, 0},  // California, refused
                      ConsentCase{1, true, 100, 0, 1, 0, 0}, ConsentCase{1, false, -100, 0, 0, 0, 1},
                      ConsentCase{1, false, 0, 0, 0, 1, 0},
                      ConsentCase{2, true, -100, 0, 0, 0, 0},  // the dialog does not apply: nothing sent
                      ConsentCase{0, false, -100, 0, 0, 0, 0}));

TEST_F(MediationTest, AFailedLoadIsRetriedEveryFourSecondsUntilItFills) {
    install().failNextLoads(Kind::Interstitial, 3);
    advance(0.7);  // initialised, first load failing at 0.6 s
    const auto loads = [this] {
        int n = 0;
        for (const Json& l : adLines("load")) n += l["unit"] == "interstitial" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(loads(), 1);
    // 3.7 s in total, about 3.1 s after the failure at 0.6 s, so the retry is not due yet.
    advance(3.0);
    EXPECT_EQ(loads(), 1) << "no retry before 4 s";
    // 5.9 s in total. The retry falls due at 4.6 s and runs on the next tick after that.
    advance(2.2);  // the scheduler ticks once a second
    EXPECT_EQ(loads(), 2);
    // Three failed loads and the one that fills make four. No fifth follows, because a filled load
    // ends the retries.
    advance(12.0);
    EXPECT_EQ(loads(), 4);
    EXPECT_TRUE(MediationManager::instance().isInterstitialLoaded());
    EXPECT_EQ(countLogged("onInterstitialFailedToLoad"), 3);
}

TEST_F(MediationTest, TheWatchdogReplacesOnlyARequestOlderThanThreeMinutes) {
    sim::SimAdsSettings s = fastSettings();
    // Longer than the 211 s this test runs, so the first request never answers and no failure
    // starts the usual retry.
    s.loadSeconds = 400.0;  // a load that hangs
    install(s);
    advance(1.0);
    const auto rewardedLoads = [this] {
        int n = 0;
        for (const Json& l : adLines("load")) n += l["unit"] == "rewarded" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rewardedLoads(), 1);
    // 1 + 175 = 176 s, so the request is still under 180 s old.
    advance(175.0);
    EXPECT_EQ(rewardedLoads(), 1) << "a younger request is left alone";
    // 211 s in total. A check every 30 s must fall between 180 s and about 210 s, whatever its
    // phase.
    advance(35.0);  // the 30 s watchdog after the 180 s mark
    EXPECT_EQ(rewardedLoads(), 2);
}

TEST_F(MediationTest, ShowingAnInterstitialBlocksBGAdsSendsTheAttributionEventAndReloadsAfterIt) {
    // Replaces the attribution service with one that records its events, before the first ad can
    // send any.
    auto& installs = installDouble<RecordingAttribution>(setAttribution);
    ready();
    setLevel(12);
    MediationManager::instance().showInterstitial("GameOver");
    EXPECT_TRUE(sessionState().blockInterstitialAds);
    EXPECT_TRUE(MediationManager::instance().isAdOnScreen());
    ASSERT_FALSE(installs.events.empty());
    // The event name is INT_ followed by the placement.
    EXPECT_EQ(installs.events.back().first, "INT_GameOver");
    advance(5.2);
    EXPECT_FALSE(sessionState().blockInterstitialAds);
    EXPECT_FALSE(MediationManager::instance().isAdOnScreen());
    EXPECT_EQ(adLines("show")[0]["level"], 12);
    // The next load takes 0.5 s, so it fits in this second when it starts as the ad closes.
    advance(1.0);
    EXPECT_TRUE(MediationManager::instance().isInterstitialLoaded()) << "the next one loaded";
}

TEST_F(MediationTest, AShowOfNothingReadyIsRefusedWithoutReachingTheSdk) {
    // The clock has not moved, so no ad is loaded and the manager must refuse by itself.
    install();
    MediationManager::instance().showInterstitial("Home");
    EXPECT_TRUE(logged("Interstitial is not ready to show"));
    EXPECT_TRUE(adLines("show").empty());
    EXPECT_FALSE(sessionState().blockInterstitialAds);
}

TEST_F(MediationTest, ADisplayFailureLeavesTheBlockSetAndLoadsAgainAtOnce) {
    ready();
    sdk->failNextDisplay(Kind::Interstitial);
    MediationManager::instance().showInterstitial("GameOver");
    advance(0.1);
    EXPECT_TRUE(logged("InterstitialFailedToDisplayEvent: errorCode: "));
    EXPECT_TRUE(sessionState().blockInterstitialAds);
    EXPECT_FALSE(MediationManager::instance().isAdOnScreen());
    // The new load needs 0.5 s and has had at most 0.7 s, so it started without the 4 s wait that
    // follows a failed load.
    advance(0.6);
    EXPECT_TRUE(MediationManager::instance().isInterstitialLoaded());
}

}  // namespace
}  // namespace q3d::test

/*
 * Plays rewarded-video offers and ad breaks on a real screen stack and checks what the caller
 * hears and which screens remain. offer() appends each answer to a vector, so comparing the whole
 * vector catches a repeated answer as well as a wrong one. The ad break tests count two callbacks
 * for the same reason: one for the request for the ad, one for the closing. Time moves by
 * advance(), so each test places its events before or after a timer on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AdsFixture.h"
#include "ads/AdBreakScreen.h"
#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "ads/VideoAd.h"
#include "app/EventBusManager.h"
#include "platform/ads.h"
#include "platform/headless/TouchDriver.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "support/ScriptedAdSdk.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

// The ad screens on a real screen stack, with the simulated SDK (or a scripted one where
// the test must hold an event back).
class AdScreensTest : public AdsFixture {
  protected:
    // The base step resets the ad managers; the scene follows it and comes before any SDK is
    // installed.
    void SetUp() override {
        AdsFixture::SetUp();
        loadScreenScene();
    }

    ScreensManager& stack() { return *ScreensManager::instance(); }

    // Plays a video for an offer that records every answer.
    void offer() {
        VideoAd::play([this](bool earned) { answers.push_back(earned); });
    }

    std::vector<bool> answers;
};

TEST_F(AdScreensTest, AWatchedVideoEarnsOnceAndLeavesNoScreenBehind) {
    ready();
    offer();
    advance(16.0);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(stack().stackCount(), 0);
}

TEST_F(AdScreensTest, AVideoClosedBeforeItsRewardAnswersFalseOnceAndTheLoaderIsGone) {
    sim::SimAdsSettings s = fastSettings();
    // The windowed SDK lets closeAd() end the video early. ready() keeps an SDK that is already
    // installed, so these settings stay in force.
    install(s, true);
    ready();
    offer();
    advance(6.0);
    ASSERT_TRUE(sdk->closeAd());
    advance(1.0);
    EXPECT_TRUE(answers.empty()) << "a late reward may still come";
    // The false answer is held back until the grace for a late reward has run out. This wait
    // starts 1 s after the closing, so the grace is over by about 2 s when it ends.
    advance(AdsManager::LateRewardSeconds + 1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(stack().isOnStack(ScreenType::Loader));
    EXPECT_FALSE(stack().isOnStack(ScreenType::VideoAd));
}

TEST_F(AdScreensTest, NoVideoShowsTheApologyAndTheOfferHearsFalse) {
    sim::SimAdsSettings s = fastSettings();
    s.fillRate = 0.0;
    install(s);
    // ready() can't be used here, because it asserts that both ads have loaded and a fill rate of
    // zero gives none.
    advance(1.0);
    offer();
    advance(1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_TRUE(stack().isOnStack(ScreenType::InfoDialog));
    const InfoDialog* info = stack().screenObject(ScreenType::InfoDialog)->getComponent<InfoDialog>();
    EXPECT_EQ(info->title->text, "VIDEO AD");
    EXPECT_EQ(info->infoText->text, "Video is unavailable at the moment.\nPlease try later.");
    EXPECT_FALSE(stack().isOnStack(ScreenType::Loader));
}

TEST_F(AdScreensTest, NoStartWithinEightSecondsGivesUpAndALateStartWithdrawsTheApology) {
    ScriptedAdSdk& s = scripted();
    offer();
    // The two waits straddle the limit: at 7.5 s the offer is still open, at 8.5 s it has been
    // given up.
    advance(7.5);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(stack().isOnStack(ScreenType::InfoDialog));
    advance(1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(stack().isOnStack(ScreenType::InfoDialog));

    // The video starts after the offer was answered. Its start takes the apology off the screen,
    // while the reward that follows must not add a second answer.
    s.listener().onRewardedDisplayed("r");
    s.listener().onRewardReceived("r", "coins", 1);
    s.listener().onRewardedHidden("r");
    advance(1.0);
    EXPECT_FALSE(stack().isOnStack(ScreenType::InfoDialog));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the caller has already heard its answer";
}

TEST_F(AdScreensTest, BackingOutOfTheLoaderAnswersFalseAndAVideoThatStillPlaysCreditsNothing) {
    ScriptedAdSdk& s = scripted();
    offer();
    advance(0.6);  // the video has been asked for
    // The request has reached the SDK, so the events raised further down belong to a video that
    // was really asked for before the player backed out.
    ASSERT_EQ(s.rewardedShown, 1);
    TouchDriver touch;
    touch.pressBack();
    advance(0.2);
    EXPECT_EQ(answers, std::vector<bool>{false});

    s.listener().onRewardedDisplayed("r");
    s.listener().onRewardReceived("r", "coins", 1);
    s.listener().onRewardedHidden("r");
    advance(1.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(stack().stackCount(), 0);
}

class AdBreakTest : public AdScreensTest {
  protected:
    void open() {
        // The first callback runs when the screen asks for the interstitial, the second when the
        // screen has gone.
        stack().pushScreen(ScreenType::AdBreakScreen,
                           AdBreakScreenData{[this] { ++asked; }, [this] { ++popped; }});
    }
    AdBreakScreen& screen() {
        return *stack().screenObject(ScreenType::AdBreakScreen)->getComponent<AdBreakScreen>();
    }
    int asked = 0;
    int popped = 0;
};

TEST_F(AdBreakTest, AsksForTheInterstitialAfterOneSecondAndClosesItselfAt3Point4) {
    open();
    EXPECT_EQ(screen().rewardText->text, "+5");
    EXPECT_EQ(screen().rewardLabel->text, "Your Reward");
    // 1.05 s is just past the one-second request. The later 2.5 s bring the total to 3.55 s, just
    // past the closing at 3.4 s.
    advance(1.05);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(popped, 0);
    advance(2.5);
    EXPECT_EQ(popped, 1);
    EXPECT_FALSE(stack().isOnStack(ScreenType::AdBreakScreen));
}

TEST_F(AdBreakTest, EachAdBreakPaysTheFiveDiamondsItShowsOnce) {
    // Read before open(), because the payment is made while the screen opens: the next check
    // passes without any time going by.
    const int before = playerState().userProfile.currency;
    open();
    EXPECT_EQ(playerState().userProfile.currency, before + AdBreakScreen::RewardDiamonds);
    EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row->currency, before + 5) << "saved";
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);
    advance(4.0);
    EXPECT_EQ(playerState().userProfile.currency, before + 5) << "closing pays nothing more";
    open();
    advance(4.0);
    EXPECT_EQ(playerState().userProfile.currency, before + 10);
}

TEST_F(AdBreakTest, TheBackKeyStillTellsTheCallerOnce) {
    open();
    TouchDriver touch;
    touch.pressBack();
    // Waiting past 3.4 s gives the screen's own timer its chance, so a count of one shows that it
    // adds no second call after the back key.
    advance(4.0);
    EXPECT_EQ(popped, 1);
    EXPECT_FALSE(stack().isOnStack(ScreenType::AdBreakScreen));
}

TEST_F(AdBreakTest, AnInterstitialClosingEarlyClosesItAndTheTimerThenDoesNothing) {
    open();
    // Half a second is before the screen asks for its ad, so the published event alone closes it.
    // The later 4 s then carry the clock past 3.4 s.
    advance(0.5);
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);
    advance(0.1);
    EXPECT_EQ(popped, 1);
    EXPECT_FALSE(stack().isOnStack(ScreenType::AdBreakScreen));
    advance(4.0);
    EXPECT_EQ(popped, 1);
}

}  // namespace
}  // namespace q3d::test

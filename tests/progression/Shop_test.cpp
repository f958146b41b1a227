/*
 * Covers the shop as a page of the home pager and as a screen over a level, and above all its free
 * video offer. A scripted ad SDK decides whether a video is ready and how it ends. The tests then
 * follow the outcome into the balance, the reward dialog and the session flag that holds
 * interstitials back. Settings that the page reads while opening, such as a missing video or a
 * damaged reward list, are made before openShopPage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AppManager.h"
#include "gameplay/home/SwipeManager.h"
#include "progression/ShopManager.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/RewardTypes.h"
#include "storage/SessionState.h"
#include "support/HomeScene.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

class ShopTest : public test::HomeSceneTest {
  protected:
    // The wait after the tap gives the pager time to turn, so later taps meet the shop page.
    void openShopPage() {
        loadHome();
        tap("TabShop");
        advance(0.4);
    }
    // Gives an empty string when no screen is open or when the top one is not an info dialog, so a
    // missing dialog shows up as a failed text comparison and not as a crash.
    std::string topInfoText() {
        GameObject* o = ScreensManager::instance()->topScreen();
        InfoDialog* d = o ? o->getComponent<InfoDialog>() : nullptr;
        return d ? d->infoText->text : std::string();
    }
};

TEST_F(ShopTest, ThePackagedRewardMessagesStateTheAmountsPaid) {
    EXPECT_EQ(AppManager::instance().getReward(RewardTypes::VIDEOAD)->msg, "You got +25 Diamonds");
    EXPECT_EQ(AppManager::instance().getReward(RewardTypes::SHARE)->msg, "You got +50 Diamonds");
}

// Guards the payment at two points: a second tap while the video runs must not start another, and
// a second outcome after the payment must not pay another 25.
TEST_F(ShopTest, TheFreeVideoPaysTheVideoRewardOnceHoweverOftenItIsTapped) {
    openShopPage();
    const int before = playerState().userProfile.currency;
    EXPECT_EQ(ShopManager::instance->balances.currency->text, std::to_string(before));
    tap("ShopFreeOfferButton");
    tap("ShopFreeOfferButton");  // while the video runs
    EXPECT_TRUE(sessionState().blockInterstitialAds);
    finishVideo(true);
    EXPECT_EQ(videosShown(), 1);
    EXPECT_EQ(playerState().userProfile.currency, before + 25);
    EXPECT_EQ(topInfoText(), "You got +25 Diamonds");
    EXPECT_EQ(ShopManager::instance->balances.currency->text, std::to_string(before + 25));
    ShopManager::instance->onVideoAdPop(true);  // a late second outcome of the same video
    EXPECT_EQ(playerState().userProfile.currency, before + 25);
}

// An early close leaves no dialog behind and frees the offer, so the next tap counts as a second
// video.
TEST_F(ShopTest, AVideoClosedBeforeItsEndPaysNothing) {
    openShopPage();
    const int before = playerState().userProfile.currency;
    tap("ShopFreeOfferButton");
    finishVideo(false);
    EXPECT_EQ(playerState().userProfile.currency, before);
    EXPECT_EQ(ScreensManager::instance()->stackCount(), 0);
    tap("ShopFreeOfferButton");  // and the offer can be taken again
    advance(1.0);
    EXPECT_EQ(videosShown(), 2);
}

// A video that never plays must not hold interstitials back for the rest of the run.
TEST_F(ShopTest, AVideoThatFailsOrIsGoneByTheTapHoldsNoInterstitialBack) {
    const struct Case {
        const char* name;
        std::function<void(test::ScriptedAdSdk&)> spoil;
    } cases[] = {
        {"gone", [](test::ScriptedAdSdk& s) { s.rewardedReady = false; }},
        {"failsToDisplay",
         [](test::ScriptedAdSdk& s) {
             s.autoFinish = false;
             s.rewardedReady = true;
         }},
    };
    openShopPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is already open when the video is spoiled, which is how an offer that looked
        // available can be gone by the time it is taken.
        c.spoil(*ads);
        const int before = playerState().userProfile.currency;
        // Calls the click handler itself, so the case does not depend on the button still
        // accepting taps.
        ShopManager::instance->onBtnPurchaseClick();
        if (std::string(c.name) == "failsToDisplay") {
            advance(0.6);
            // autoFinish is off in this case, so the failure has to be reported by hand, after the
            // purchase has had time to get as far as showing the video.
            ads->listener().onRewardedDisplayFailed("r", 1);
        }
        advance(1.0);
        EXPECT_FALSE(sessionState().blockInterstitialAds);
        EXPECT_EQ(playerState().userProfile.currency, before);
        // Both cases share one scene. A dialog or loader left by the first would cover the page
        // for the second.
        for (ScreenType t : {ScreenType::InfoDialog, ScreenType::Loader})
            if (ScreensManager::instance()->isOnStack(t)) ScreensManager::instance()->popScreen(t);
    }
}

TEST_F(ShopTest, WithoutAVideoTheOfferIsGreyedAndSaysSo) {
    ads->rewardedReady = false;
    openShopPage();
    EXPECT_FALSE(find("ShopFreeOfferButton")->getComponent<Button>()->interactable);
    EXPECT_EQ(ShopManager::instance->UIComponentsList[0].priceText->text, "No video right now");
    tap("ShopFreeOfferButton");
    advance(1.0);
    EXPECT_EQ(videosShown(), 0);
}

// Only the reward is lost with the list: the offer shows no amount, and the video plays to its end
// without a payment.
TEST_F(ShopTest, WithAnUnreadableRewardListTheVideoStillPlaysAndPaysNothing) {
    FeaturesConfig rewards = *DatabaseManager::instance().GetFeaturesConfig(FeaturesTypes::RewardDef);
    rewards.tag1 = "[{\"type\":40,";  // cut short
    ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(rewards));
    // The shop would otherwise keep working from the list cached before the damaged one was saved.
    DatabaseManager::instance().loadFeaturesConfigCache();
    openShopPage();
    EXPECT_EQ(ShopManager::instance->UIComponentsList[0].diaQtyText->text, "");
    const int before = playerState().userProfile.currency;
    tap("ShopFreeOfferButton");
    finishVideo(true);
    EXPECT_EQ(videosShown(), 1);
    EXPECT_EQ(playerState().userProfile.currency, before);
    EXPECT_EQ(ScreensManager::instance()->stackCount(), 0) << "no reward dialog";
}

// Index 0 is the shop's place in the pager.
TEST_F(ShopTest, OnTheHomeShowShopTurnsThePagerToTheShop) {
    loadHome();
    tap("DiamondsPlusButton");
    advance(0.4);
    EXPECT_EQ(SwipeManager::instance->currentScreenIndex, 0);
    EXPECT_EQ(SwipeManager::instance->lastScreen->name(), "ShopPage");
}

TEST_F(ShopTest, InALevelSceneShowShopOpensAScreenOverItAndBackClosesIt) {
    // A bare scene with sound and a screens manager but no pager, so showShop has no page to turn
    // to and must push a screen.
    engine().registerScene("Level", [](Scene&) {
        SoundController::createInScene();
        GameObject& canvas = ui::canvas();
        addScreensManager(canvas, "NewGameMode");
    });
    h->load("Level");
    h->frames(1);
    ShopManager::showShop();
    advance(1.1);
    ASSERT_TRUE(ScreensManager::instance()->isOnStack(ScreenType::ShopManager));
    EXPECT_NE(ShopManager::instance.get(), nullptr);
    // The shop lies over the level; the scene itself is not exchanged.
    EXPECT_EQ(engine().activeScene()->name(), "Level");
    touch->pressBack();
    advance(0.5);
    EXPECT_EQ(ScreensManager::instance()->stackCount(), 0);
}

}  // namespace
}  // namespace q3d

/*
 * Opens the ads pop-up on a real screen stack with a chosen type and checks its picture, what its
 * buttons do and how it closes. The share type takes the longest path: OK shares a picture, the
 * claim button appears after about four seconds or on return to the game, claiming pays, and the
 * OK of the reward dialog closes the pop-up. The review and log-in types lead from OK to the store
 * page or the log-in screen. The closed counter shows that the caller is told once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AdsFixture.h"
#include "ads/AdsPopup.h"
#include "ads/SharePicture.h"
#include "app/AppManager.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"
#include "ui/InfoDialog.h"
#include "ui/RateUsManager.h"
#include "ui/ScreensManager.h"

namespace q3d::test {
namespace {

class AdsPopupTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        loadScreenScene();
    }

    AdsPopup& open(const std::string& type) {
        PopUp p;
        p.PopUpType = type;
        p.Title = "Title of " + type;
        p.Message = "Message of " + type;
        p.BtnOkText = "Go";
        // The pop-up stores the next count under its type name when it is used, so the tests
        // expect 2 + 1 = 3 in the preferences.
        p.popupCount = 2;
        ScreensManager::instance()->pushScreen(ScreenType::AdsPopup, AdsPopupData{[this] { ++closed; }, p});
        return popup();
    }
    AdsPopup& popup() {
        return *ScreensManager::instance()->screenObject(ScreenType::AdsPopup)->getComponent<AdsPopup>();
    }
    bool isOpen() const { return ScreensManager::instance()->isOnStack(ScreenType::AdsPopup); }
    // An empty handle counts as not shown, so a layout without the object reads as false instead
    // of being dereferenced.
    static bool shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }
    // The claim takes the place of the other two buttons, so all three states are checked
    // together.
    static bool claimOffered(AdsPopup& p) {
        return shown(p.btnClaim) && !shown(p.btnNoThanks) && !shown(p.btnShare);
    }

    int closed = 0;
};

struct IconCase {
    const char* type;
    bool shareClaimed;
    const char* picture;  // "game", "rate", "share" or "reward"
};

class AdsPopupIconTest : public AdsPopupTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(AdsPopupIconTest, TheTypeChoosesThePicture) {
    const IconCase c = GetParam();
    // Set before opening, because the pop-up chooses its picture as it opens. The value 100 marks
    // the share reward as already paid.
    if (c.shareClaimed) prefs().setInt(PrefKeys::RewardOnShare, 100);
    AdsPopup& p = open(c.type);
    const std::string picture = c.picture;
    // All four pictures are compared with the same name, so a second one left visible fails the
    // test too.
    EXPECT_EQ(shown(p.gameIcon), picture == "game");
    EXPECT_EQ(shown(p.rateIcon), picture == "rate");
    EXPECT_EQ(shown(p.sharePicture), picture == "share");
    EXPECT_EQ(shown(p.shareRewardLayout), picture == "reward");
    EXPECT_EQ(p.titleText->text, std::string("Title of ") + c.type);
    EXPECT_EQ(p.okText->text, "Go");
    // The reward layout replaces the message.
    EXPECT_EQ(p.messageText->text.empty(), picture == "reward");
    EXPECT_FALSE(shown(p.btnClaim));
}

// POPUP_SHARE appears twice: it shows the reward layout until the reward has been claimed and the
// plain picture afterwards. INFO_POPUP gets that plain picture as well.
INSTANTIATE_TEST_SUITE_P(Types, AdsPopupIconTest,
                         ::testing::Values(IconCase{"FB_LOGIN_POPUP", false, "game"},
                                           IconCase{"POPUP_APP_REVIEW", false, "rate"},
                                           IconCase{"POPUP_SHARE", false, "reward"},
                                           IconCase{"POPUP_SHARE", true, "share"},
                                           IconCase{"INFO_POPUP", false, "share"}));

TEST_F(AdsPopupTest, SharingWritesThePictureOffersTheClaimAfterFourSecondsAndPaysOnce) {
    AdsPopup& p = open("POPUP_SHARE");
    EXPECT_EQ(p.rewardQtyText->text, "+50");
    const int before = playerState().userProfile.currency;
    p.onBtnOKClick();
    // A short wait for the sharing to run before its file and the opened address are checked.
    advance(0.3);
    EXPECT_TRUE(std::filesystem::exists(device().persistentDataPath() / SharePictureFile));
    EXPECT_EQ(device().lastOpenedURL(), RateUsManager::storePageUrl()) << "the shared address";
    EXPECT_EQ(prefs().getInt("POPUP_SHARE"), 3);
    // 0.3 + 3.0 = 3.3 s is still too early for the claim; one more second makes 4.3 s and passes
    // the four-second mark.
    advance(3.0);
    EXPECT_FALSE(claimOffered(p));
    advance(1.0);
    ASSERT_TRUE(claimOffered(p));
    EXPECT_TRUE(isOpen()) << "the pop-up stays open after sharing";

    p.onBtnClaimClick();
    EXPECT_EQ(prefs().getInt(PrefKeys::RewardOnShare), 100);
    EXPECT_EQ(playerState().userProfile.currency, before + 50);
    InfoDialog& info =
        *ScreensManager::instance()->screenObject(ScreenType::InfoDialog)->getComponent<InfoDialog>();
    EXPECT_EQ(info.title->text, "REWARD");
    EXPECT_EQ(info.infoText->text, "You have been rewarded with 50 Diamonds.");
    // The pop-up closes through the reward dialog's OK, and not at the moment of the claim.
    info.onBtnOk();
    advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(isOpen());
}

TEST_F(AdsPopupTest, ComingBackFromSharingOffersTheClaimAtOnce) {
    AdsPopup& p = open("POPUP_SHARE");
    p.onBtnOKClick();
    advance(0.3);
    // Leaving and returning stands in for a trip to the sharing app. Only 0.3 s have passed, so
    // the return offers the claim and not the timer.
    engine().notifyPause(true);
    engine().notifyPause(false);
    EXPECT_TRUE(claimOffered(p));
}

TEST_F(AdsPopupTest, WithoutAShareDefinitionTheFallbackIsShownAndPaid) {
    FeaturesConfig row;
    row.type = FeaturesTypes::RewardDef;
    row.status = 1;
    // The one definition in this row has type 40 and none is for sharing, so the pop-up uses its
    // built-in 250 diamonds in place of the 50 seen with the stock data.
    row.tag1 = R"([{"type": 40, "hints": 5, "pauses": 0, "status": 1, "msg": "+5"}])";
    row.actDt = DateTime(2001, 1, 1);
    row.updatedAt = "2001-01-01 00:00:00";
    // Saved before the pop-up opens, since the quantity is already on display when open() returns.
    ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(row));
    AdsPopup& p = open("POPUP_SHARE");
    EXPECT_EQ(p.rewardQtyText->text, "+250");
    const int before = playerState().userProfile.currency;
    p.onBtnOKClick();
    // Past the four seconds after which the claim is offered.
    advance(4.5);
    p.onBtnClaimClick();
    EXPECT_EQ(playerState().userProfile.currency, before + 250);
}

TEST_F(AdsPopupTest, RatingOpensTheStorePageRecordsTheReviewAndCloses) {
    // The stored platform name decides which store address is opened.
    writeSessionState().os = "android";
    AdsPopup& p = open("POPUP_APP_REVIEW");
    p.onBtnOKClick();
    advance(0.3);
    EXPECT_EQ(device().lastOpenedURL(), config().storeUrlAndroid);
    EXPECT_EQ(prefs().getInt(PrefKeys::isReview), 1);
    EXPECT_EQ(prefs().getString(PrefKeys::lastPopUpType), "POPUP_APP_REVIEW");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(isOpen());
}

TEST_F(AdsPopupTest, BackCountsTheShowingWithoutAReviewAndCloses) {
    open("POPUP_APP_REVIEW");
    // The count, the date and the callback are all checked without advancing the clock, so back
    // has to do its work within this call.
    popup().OnBtnBack();
    EXPECT_EQ(prefs().getInt("POPUP_APP_REVIEW"), 3);
    EXPECT_FALSE(prefs().hasKey(PrefKeys::isReview));
    EXPECT_TRUE(prefs().hasKey(PrefKeys::lastPopUpDt));
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsPopupTest, TheLogInPopUpHandsOverToTheLogInScreenAndClosesWhenItIsDone) {
    std::function<void(bool)> finishLogin;
    // The hook keeps the completion callback, so the test decides when the log-in ends. It refers
    // to a local variable and therefore has to be cleared before the test returns.
    AdsPopup::openFacebookLogin = [&](std::function<void(bool)> onPop) { finishLogin = std::move(onPop); };
    AdsPopup& p = open("FB_LOGIN_POPUP");
    p.onBtnOKClick();
    advance(0.3);
    ASSERT_TRUE(finishLogin);
    // The pop-up waits below the log-in screen and closes once that callback is called.
    EXPECT_TRUE(isOpen());
    finishLogin(true);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(isOpen());
    AdsPopup::openFacebookLogin = nullptr;
}

}  // namespace
}  // namespace q3d::test

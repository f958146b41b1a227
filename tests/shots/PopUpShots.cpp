// Screenshots of the pop-ups between levels (rating, log-in, share with its reward and once
// claimed) and of a notification's banner, over the home scene of a player at level 30.
// Not a test: scripts/shots runs it once per window size, e.g.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_home_shots --gtest_filter=PopUpShots.*
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsPopup.h"
#include "app/AppManager.h"
#include "app/PopUp.h"
#include "platform/prefs.h"
#include "platform/sim/SimPushBanner.h"
#include "shots/ShotRunner.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "support/HomeScene.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

class PopUpShots : public test::HomeSceneTest {
  protected:
    // Closes the pop-up shown (if any) and opens `popUp` as the level's end would.
    static void show(const PopUp& popUp) {
        ScreensManager* screens = ScreensManager::instance();
        if (!screens) {
            ADD_FAILURE() << "no screen manager";
            return;
        }
        if (screens->isOnStack(ScreenType::AdsPopup)) screens->popScreen(ScreenType::AdsPopup);
        screens->pushScreen(ScreenType::AdsPopup, AdsPopupData{{}, popUp});
    }
    static PopUp offer(const char* type) {
        PopUp p = AppManager::instance().GetPopUpByType(type);
        EXPECT_TRUE(p.doShow) << type << " is not offered at level " << playerState().userProfile.curLevel;
        return p;
    }
    static PopUp shareOffer() {
        PopUp p;
        p.PopUpType = PopUpTypes::SHARE;
        p.Title = "Share Quillo 3D";
        p.Message = "Send the game to a friend and play together.";
        p.BtnOkText = "Share";
        return p;
    }
};

TEST_F(PopUpShots, EveryPopUpAndTheBanner) {
    writePlayerState().userProfile.curLevel = 30;
    std::optional<sim::SimPushBanner> banner;
    banner.emplace();
    PushNotification sale;
    sale.title = "Half price in the shop";
    sale.message = "Diamonds for less, today only";

    const std::vector<test::Shot> shots{
        {[] {}, 1.5, ""},
        {[] { show(offer(PopUpTypes::APP_REVIEW)); }, 1.0, "popup-rating"},
        {[] { show(offer(PopUpTypes::FB_LOGIN)); }, 1.0, "popup-login"},
        {[] { show(shareOffer()); }, 1.0, "popup-share-reward"},
        {[] {
             prefs().setInt(PrefKeys::RewardOnShare, 100);
             show(shareOffer());
         },
         1.0, "popup-share"},
        {[] { ScreensManager::instance()->popScreen(ScreenType::AdsPopup); }, 0.8, ""},
        {[&] { banner->show(sale, [] {}); }, 1.0, "push-banner"},
    };
    test::runShots(shots, "Main");
    banner.reset();
}

}  // namespace
}  // namespace q3d

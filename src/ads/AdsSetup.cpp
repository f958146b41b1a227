/*
 * Registers the ad screens' builders and fills the log-in and banner hooks, so that code outside
 * this layer reaches ads through function objects.
 */
#include "ads/AdsSetup.h"

#include "ads/AdBreakScreen.h"
#include "ads/AdsManager.h"
#include "ads/AdsPopup.h"
#include "ads/VideoAd.h"
#include "ui/BannerSwitch.h"
#include "ui/FBScreen.h"
#include "ui/ScreenBuilders.h"

namespace q3d {

void installAdsHooks() {
    registerScreenBuilder(ScreenType::VideoAd, &VideoAd::build);
    registerScreenBuilder(ScreenType::AdBreakScreen, &AdBreakScreen::build);
    registerScreenBuilder(ScreenType::AdsPopup, &AdsPopup::build);
    AdsPopup::openFacebookLogin = [](std::function<void(bool)> onPop) {
        showFacebookScreen(FBAction::Login, std::move(onPop));
    };
    // Goes through AdsManager rather than the SDK, which keeps isBnrHidden in step with the
    // banner.
    setBannerSwitch([](bool shown) {
        if (shown) {
            AdsManager::instance().showBanner();
        } else {
            AdsManager::instance().destroyBanner();
        }
    });
}

}  // namespace q3d

/*
 * Turns the app's pending pop-up into a pushed screen that carries onPop with it. On false nothing
 * was pushed and onPop is not called here, so the caller has to carry on by itself.
 */
#include "gameplay/triple/PostWinPopUp.h"

#include "ads/AdsPopup.h"
#include "app/AppManager.h"
#include "app/SessionOperations.h"
#include "platform/device.h"
#include "ui/ScreenType.h"
#include "ui/ScreensManager.h"

namespace q3d::seams {

bool showPostWinPopUp(const std::function<void()>& onPop) {
    const PopUp popUp = AppManager::instance().getPopUp();
    if (!popUp.doShow) return false;
    // Tablets of that kind have no share sheet the picture can go to.
    if (popUp.PopUpType == PopUpTypes::SHARE &&
        device().facts().deviceModel.find("iPad") != std::string::npos)
        return false;
    ScreensManager* screens = ScreensManager::instance();
    if (!screens) return false;
    // Set only after the last early return, so a false result leaves no block behind.
    setBlockInterstitialAds(true);
    screens->pushScreen(ScreenType::AdsPopup, AdsPopupData{onPop, popUp});
    return true;
}

}  // namespace q3d::seams

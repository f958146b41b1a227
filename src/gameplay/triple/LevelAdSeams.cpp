/*
 * Passes interstitials on to AdsManager and answers the other calls on the spot: no break is due
 * and no pop-up was shown.
 */
#include "gameplay/triple/LevelAdSeams.h"

#include "ads/AdsManager.h"
#include "platform/log.h"

namespace q3d::seams {

bool doShowIntersialForGame(const std::string& /*placement*/) { return false; }

void showInterstitial(const std::string& placement) { AdsManager::instance().showInterstitial(placement); }

void showAdBreakScreen(const std::function<void()>& onPop) {
    log::debug("AdBreakScreen not available");
    // Run at once, so a caller waiting for the screen to close can go on.
    if (onPop) onPop();
}

bool showPostWinPopUp(const std::function<void()>& /*onPop*/) { return false; }

}  // namespace q3d::seams

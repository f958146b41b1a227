#include "ads/AdsManager.h"

#include "ads/MediationManager.h"
#include "platform/log.h"

namespace q3d {

AdsManager& AdsManager::instance() {
    static AdsManager manager;
    return manager;
}

void AdsManager::ResetInterstitialOnBG() {
    log::debug("ResetInterstitialOnBG: no interstitial state to reset");
}

void AdsManager::showInterstitial(const std::string& placement) {
    if (!MediationManager::instance().isInterstitialLoaded()) {
        log::debug("Interstitial unavailable at placement: " + placement);
    }
}

}  // namespace q3d

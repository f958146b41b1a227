#include "scenes/GameServices.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "ads/VideoAd.h"
#include "app/AdLayerHooks.h"

namespace q3d {
namespace {

// The application core's view of the ad layer above it.
class AdLayer final : public AdLayerHooks {
  public:
    void initMediation() override { MediationManager::instance().initMediation(); }
    void updateMediationConsent() override { MediationManager::instance().updateMediationConsent(); }
    void resetInterstitialOnBG() override { AdsManager::instance().ResetInterstitialOnBG(); }
    void showInterstitial(const std::string& placement) override {
        AdsManager::instance().showInterstitial(placement);
    }
    bool isRewardedVideoAvailable() override { return AdsManager::instance().isRewardedVideoAvailable(); }
    void playRewardedVideo(std::function<void(bool)> onPop) override { VideoAd::play(std::move(onPop)); }
};

}  // namespace

void installGameServices() { installAdLayer(std::make_unique<AdLayer>()); }

}  // namespace q3d

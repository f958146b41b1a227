/*
 * Plugs the ad layer and the simulated outside services into the slots the rest of the program
 * calls through, and empties those slots again. Installation hands ownership of each object to its
 * slot and returns references to the two services that the caller still configures. Removal passes
 * null to the same slots, so a service added to one function belongs in the other too.
 */
#include "scenes/GameServices.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "ads/VideoAd.h"
#include "app/AdLayerHooks.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/sim/AnalyticsService.h"
#include "platform/sim/AppleSignInService.h"
#include "platform/sim/AttributionService.h"
#include "platform/sim/CrashReportService.h"
#include "platform/sim/EngineAnalytics.h"
#include "platform/sim/IdentityLogin.h"
#include "platform/sim/PushService.h"
#include "platform/sim/SocialLoginService.h"

namespace q3d {
namespace {

// The application core's view of the ad layer above it.
class AdLayer final : public AdLayerHooks {
  public:
    // The managers are looked up when a hook is called, so creating this object does not touch
    // them.
    void initMediation() override { MediationManager::instance().initMediation(); }
    void updateMediationConsent() override { MediationManager::instance().updateMediationConsent(); }
    void resetInterstitialOnBG() override { AdsManager::instance().ResetInterstitialOnBG(); }
    void showInterstitial(const std::string& placement) override {
        AdsManager::instance().showInterstitial(placement);
    }
    bool isRewardedVideoAvailable() override { return AdsManager::instance().isRewardedVideoAvailable(); }
    void playRewardedVideo(const std::function<void(bool)>& onPop) override { VideoAd::play(onPop); }
};

}  // namespace

InstalledServices installGameServices() {
    installAdLayer(std::make_unique<AdLayer>());
    // On this machine every outside service is our simulated one.
    auto social = std::make_unique<sim::SocialLoginService>(&sim::logInAtIdentityProvider);
    // Taken before the move, which empties `social` but leaves the service itself where it is, so
    // the reference still holds; the push service below follows the same order.
    sim::SocialLoginService& installedSocial = *social;
    setSocialLogin(std::move(social));
    setAppleSignIn(std::make_unique<sim::AppleSignInService>());
    auto push = std::make_unique<sim::PushService>();
    sim::PushService& installedPush = *push;
    setPushService(std::move(push));
    setAttribution(std::make_unique<sim::AttributionService>());
    setAnalytics(std::make_unique<sim::AnalyticsService>());
    setEngineAnalytics(std::make_unique<sim::EngineAnalytics>());
    setCrashReporter(std::make_unique<sim::CrashReportService>());
    // The slots own both objects, so these references last only until the services are removed or
    // replaced.
    return {installedPush, installedSocial};
}

void removeGameServices() {
    installAdLayer(nullptr);
    setSocialLogin(nullptr);
    setAppleSignIn(nullptr);
    setPushService(nullptr);
    setAttribution(nullptr);
    setAnalytics(nullptr);
    setEngineAnalytics(nullptr);
    setCrashReporter(nullptr);
}

}  // namespace q3d

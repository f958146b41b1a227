#pragma once
// What the application core asks of the ad layer, which sits above it. The composition root
// installs the ad layer's implementation; until then (and in tests that do not need adverts)
// every call does nothing, as when no advert is available.
#include <functional>
#include <memory>
#include <string>

namespace q3d {

class AdLayerHooks {
  public:
    virtual ~AdLayerHooks() = default;
    // Start-up: initialise the mediation once.
    virtual void initMediation() {}
    // The player's consent state changed (or is known for the first time).
    virtual void updateMediationConsent() {}
    // Back from the background: the interstitial bookkeeping, before the "BG" placement.
    virtual void resetInterstitialOnBG() {}
    virtual void showInterstitial(const std::string& /*placement*/) {}
    // Whether a rewarded video can be offered now.
    virtual bool isRewardedVideoAvailable() { return false; }
    // Plays a rewarded video on the scene's screen stack; onPop hears once whether the reward
    // was earned.
    virtual void playRewardedVideo(const std::function<void(bool earned)>& onPop) {
        // A copy: hearing the answer may destroy the caller's callback.
        const auto tell = onPop;
        if (tell) tell(false);
    }
};

AdLayerHooks& adLayer();
// Replaces the hooks; null restores the do-nothing default.
void installAdLayer(std::unique_ptr<AdLayerHooks> hooks);

}  // namespace q3d

#pragma once
// A test double of the ad-mediation SDK: the test decides what is ready, and either raises
// each event itself (raise) or lets a shown rewarded video end on its own at the next frame
// start (autoFinish: displayed, then the reward and hidden when `earns`, hidden alone
// otherwise). Every call is recorded by name.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace q3d::test {

class ScriptedAdSdk final : public AdMediationSdk {
  public:
    ScriptedAdSdk();
    ~ScriptedAdSdk() override;

    // ---- scripting ----
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool autoFinish = true;
    bool earns = true;
    int rewardedShown = 0;
    int interstitialsShown = 0;
    std::vector<std::string> calls;
    const AdSdkListener& listener() const { return listener_; }
    // Completes initialisation now with the given consent dialog state.
    void completeInit(ConsentDialogState state = ConsentDialogState::DoesNotApply);
    int count(const std::string& call) const;

    // ---- AdMediationSdk ----
    void setListener(AdSdkListener listener) override { listener_ = std::move(listener); }
    bool isInitialized() const override { return initialized; }
    void setSdkKey(const std::string&) override { calls.push_back("setSdkKey"); }
    void initialize() override { calls.push_back("initialize"); }
    void setIsAgeRestrictedUser(bool v) override { record("setIsAgeRestrictedUser", v); }
    void setHasUserConsent(bool v) override { record("setHasUserConsent", v); }
    void setDoNotSell(bool v) override { record("setDoNotSell", v); }
    void setMuted(bool v) override { record("setMuted", v); }
    void showMediationDebugger() override { calls.push_back("showMediationDebugger"); }
    void setSegmentLevel(int level) override { calls.push_back("setSegmentLevel " + std::to_string(level)); }
    void createBanner(const std::string&, BannerPosition p) override;
    void setBannerExtraParameter(const std::string&, const std::string& k, const std::string& v) override {
        calls.push_back("setBannerExtraParameter " + k + "=" + v);
    }
    void setBannerBackgroundColor(const std::string&, float, float, float, float) override {
        calls.push_back("setBannerBackgroundColor");
    }
    void showBanner(const std::string&) override { calls.push_back("showBanner"); }
    void hideBanner(const std::string&) override { calls.push_back("hideBanner"); }
    void loadInterstitial(const std::string&) override { calls.push_back("loadInterstitial"); }
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string&, const std::string& placement) override;
    void loadRewardedAd(const std::string&) override { calls.push_back("loadRewardedAd"); }
    bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void showRewardedAd(const std::string&) override;

  private:
    void record(const std::string& name, bool v) { calls.push_back(name + (v ? " true" : " false")); }

    AdSdkListener listener_;
    std::vector<std::function<void()>> nextFrame_;
    int frameHook_ = 0;
};

}  // namespace q3d::test

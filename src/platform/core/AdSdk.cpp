#include "platform/ads.h"

namespace q3d {
namespace {

// No ad SDK: initialisation never completes, so nothing is ever ready and nothing shows.
class NoAdSdk final : public AdMediationSdk {
  public:
    // The listener is not stored, so no ad event is ever reported; code must not wait for a
    // callback here.
    void setListener(AdSdkListener) override {}
    bool isInitialized() const override { return false; }
    void setSdkKey(const std::string&) override {}
    void initialize() override {}
    void setIsAgeRestrictedUser(bool) override {}
    void setHasUserConsent(bool) override {}
    void setDoNotSell(bool) override {}
    void setMuted(bool) override {}
    void showMediationDebugger() override {}
    void setSegmentLevel(int) override {}
    void createBanner(const std::string&, BannerPosition) override {}
    void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void setBannerBackgroundColor(const std::string&, float, float, float, float) override {}
    void showBanner(const std::string&) override {}
    void hideBanner(const std::string&) override {}
    void loadInterstitial(const std::string&) override {}
    bool isInterstitialReady(const std::string&) const override { return false; }
    void showInterstitial(const std::string&, const std::string&) override {}
    void loadRewardedAd(const std::string&) override {}
    bool isRewardedAdReady(const std::string&) const override { return false; }
    void showRewardedAd(const std::string&) override {}
};

// Built on the first call, so the holder is ready however early that call comes.
std::unique_ptr<AdMediationSdk>& slot() {
    // The installed SDK stays as the program installed it.
    static std::unique_ptr<AdMediationSdk> sdk = std::make_unique<NoAdSdk>();  // kept by a process reset
    return sdk;
}

}  // namespace

AdMediationSdk& adSdk() { return *slot(); }

AdMediationSdk& setAdSdk(std::unique_ptr<AdMediationSdk> sdk) {
    // Null puts the do-nothing SDK back, so the slot is never empty and adSdk() can dereference it
    // unchecked. The assignment destroys the former SDK, so references taken from adSdk() earlier
    // must not be used afterwards.
    slot() = sdk ? std::move(sdk) : std::make_unique<NoAdSdk>();
    return *slot();
}

}  // namespace q3d

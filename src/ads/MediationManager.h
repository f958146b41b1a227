#pragma once
// The game's only contact with the ad-mediation SDK (platform/ads.h): initialises it, passes
// the player's consent, keeps one interstitial and one rewarded video loaded (a retry 4 s
// after a failed load, a watchdog every 30 s that replaces a request older than 180 s), shows
// them on request, shows or hides the banner, and turns the SDK's events into calls on
// AdsManager. It holds no policy: AdsManager decides whether an ad may appear.
#include <string>

namespace q3d {

class MediationManager {
  public:
    static MediationManager& instance();
    // Tests: forget the state of the previous run (the SDK installed stays).
    static void resetInstance();

    static constexpr bool isDebugON = true;
    static constexpr double RetrySeconds = 4.0;
    static constexpr double WatchdogSeconds = 30.0;
    static constexpr double StaleRequestSeconds = 180.0;
    static constexpr double RewardedCheckSeconds = 15.0;

    void initMediation();
    void updateMediationConsent();
    bool isInterstitialLoaded() const;
    bool isRVLoaded() const;
    void showInterstitial(const std::string& placement);
    void showRV();
    void requestInterstitial();
    void requestRewardedVideo();
    void showBanner();
    void hideBanner();
    void initMediationDebug();

    // Whether a full-screen ad handed to the SDK has not been dismissed yet (the bot waits).
    bool isAdOnScreen() const { return adOnScreen_; }
    bool isReward = false;

  private:
    void onMediationInitCallBack(int consentDialogState);
    void InitializeAds();
    void setupBanner();
    void setupInterstitials();
    void setupRewardedVideos();
    void LoadInterstitial();
    void LoadRewardedAd();
    void installListener();
    static void debugLog(const std::string& text);

    bool adOnScreen_ = false;
    bool adsSetUp_ = false;
};

}  // namespace q3d

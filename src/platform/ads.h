#pragma once
// The ad-mediation SDK: interstitial, rewarded and banner ad units, consent flags and the
// mediation debugger. The game holds this interface only; the composition root installs an
// implementation (the simulated one in platform/sim on this machine, the real SDK on a
// phone). Every event is delivered on the main thread in a later frame, never inside a call.
// Until an implementation is installed the SDK never initialises, so no ad is ever ready.
#include <functional>
#include <memory>
#include <string>

namespace q3d {

// What the SDK reports at initialisation about the consent dialog for this user.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

enum class BannerPosition { TopCenter, BottomCenter };

// The SDK's events. An empty member is not called.
struct AdSdkListener {
    std::function<void(ConsentDialogState)> onInitialized;

    std::function<void(const std::string& unit)> onInterstitialLoaded;
    std::function<void(const std::string& unit, int errorCode)> onInterstitialLoadFailed;
    std::function<void(const std::string& unit, int errorCode)> onInterstitialDisplayFailed;
    std::function<void(const std::string& unit)> onInterstitialDisplayed;
    std::function<void(const std::string& unit)> onInterstitialHidden;

    std::function<void(const std::string& unit)> onRewardedLoaded;
    std::function<void(const std::string& unit, int errorCode)> onRewardedLoadFailed;
    std::function<void(const std::string& unit, int errorCode)> onRewardedDisplayFailed;
    std::function<void(const std::string& unit)> onRewardedDisplayed;
    std::function<void(const std::string& unit)> onRewardedClicked;
    std::function<void(const std::string& unit)> onRewardedHidden;
    // May come before or after onRewardedHidden.
    std::function<void(const std::string& unit, const std::string& label, int amount)> onRewardReceived;
};

class AdMediationSdk {
  public:
    virtual ~AdMediationSdk() = default;

    // Replaces the listener (events raised later go to the new one).
    virtual void setListener(AdSdkListener listener) = 0;

    virtual bool isInitialized() const = 0;
    virtual void setSdkKey(const std::string& key) = 0;
    // Starts initialisation; onInitialized follows once, later.
    virtual void initialize() = 0;

    virtual void setIsAgeRestrictedUser(bool restricted) = 0;
    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void showMediationDebugger() = 0;
    // The player's level, reported with every later impression.
    virtual void setSegmentLevel(int level) = 0;

    // The banner stays hidden until showBanner.
    virtual void createBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void setBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    // r, g, b, a in 0..1.
    virtual void setBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void showBanner(const std::string& unit) = 0;
    virtual void hideBanner(const std::string& unit) = 0;

    // One ad per unit; "ready" turns false once it is shown.
    virtual void loadInterstitial(const std::string& unit) = 0;
    virtual bool isInterstitialReady(const std::string& unit) const = 0;
    // The placement is reported with the impression.
    virtual void showInterstitial(const std::string& unit, const std::string& placement) = 0;

    virtual void loadRewardedAd(const std::string& unit) = 0;
    virtual bool isRewardedAdReady(const std::string& unit) const = 0;
    virtual void showRewardedAd(const std::string& unit) = 0;
};

// The installed SDK (one that never initialises until setAdSdk is called).
AdMediationSdk& adSdk();
// Installs the SDK (nullptr restores the one that never initialises); returns it.
AdMediationSdk& setAdSdk(std::unique_ptr<AdMediationSdk> sdk);

}  // namespace q3d

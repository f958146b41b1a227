#pragma once
// Our stand-in for the ad-mediation SDK. It fills loads after a latency with a fill rate from
// a seeded random source, raises the SDK's events on the main thread in later frames, and
// "plays" each ad on the game clock: headless an interstitial closes itself after 5 s and a
// rewarded video after 15 s with its reward; in a window (`windowed`) the ad is a full-screen
// overlay with a close button from 5 s, an interstitial closes itself at 15 s and a rewarded
// video pays when it reaches 15 s. Every call and event is one JSON line in "ads.jsonl".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/datetime.h"
#include "platform/sim/SimAdsSettings.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class SimAdOverlay;

class SimulatedAdSdk final : public AdMediationSdk {
  public:
    enum class Kind { Interstitial, Rewarded };

    static constexpr double HeadlessInterstitialSeconds = 5.0;
    static constexpr double VideoSeconds = 15.0;  // rewarded length; a windowed interstitial's too
    static constexpr double CloseButtonSeconds = 5.0;
    static constexpr float BannerHeightAt960 = 50.0f;  // pixels on a 960-pixel-tall screen

    explicit SimulatedAdSdk(SimAdsSettings settings = {}, bool windowed = false);
    ~SimulatedAdSdk() override;

    void setListener(AdSdkListener listener) override { listener_ = std::move(listener); }
    bool isInitialized() const override { return initialized_; }
    void setSdkKey(const std::string& key) override;
    void initialize() override;
    void setIsAgeRestrictedUser(bool restricted) override;
    void setHasUserConsent(bool consent) override;
    void setDoNotSell(bool doNotSell) override;
    void setMuted(bool muted) override;
    void showMediationDebugger() override;
    void setSegmentLevel(int level) override { level_ = level; }

    void createBanner(const std::string& unit, BannerPosition position) override;
    void setBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void setBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;

    void loadInterstitial(const std::string& unit) override { load(Kind::Interstitial, unit); }
    bool isInterstitialReady(const std::string& unit) const override;
    void showInterstitial(const std::string& unit, const std::string& placement) override;
    void loadRewardedAd(const std::string& unit) override { load(Kind::Rewarded, unit); }
    bool isRewardedAdReady(const std::string& unit) const override;
    void showRewardedAd(const std::string& unit) override;

    // ---- Driving the simulation (tests, the developer screen) ------------------------------
    // The next `count` loads of the kind fail (error code 204, no fill).
    void failNextLoads(Kind kind, int count = 1);
    // The next show of the kind fails to display.
    void failNextDisplay(Kind kind);
    // The player's close button; ignored before CloseButtonSeconds. True when it closed an ad.
    bool closeAd();
    bool isShowingAd() const { return showing_.has_value(); }
    std::optional<Kind> showingKind() const;
    bool isBannerShown() const { return bannerShown_; }
    bool bannerAtTop() const { return bannerTop_; }
    bool muted() const { return muted_; }
    const SimAdsSettings& settings() const { return settings_; }
    const SimEventFile& file() const { return file_; }

    // What happens on the clock; runs at every frame start.
    void tick();

  private:
    struct Slot {
        std::string unit;
        bool loading = false;
        bool ready = false;
        bool fills = false;
        DateTime due;
        int failLoads = 0;
        bool failDisplay = false;
    };
    struct Showing {
        Kind kind;
        std::string unit;
        std::string placement;
        int level = 0;
        DateTime startedAt;
        bool displayed = false;
    };

    Slot& slot(Kind kind) { return kind == Kind::Interstitial ? interstitial_ : rewarded_; }
    const Slot& slot(Kind kind) const { return kind == Kind::Interstitial ? interstitial_ : rewarded_; }
    void load(Kind kind, const std::string& unit);
    void show(Kind kind, const std::string& unit, const std::string& placement);
    double secondsSince(const DateTime& t) const;
    double playLength(Kind kind) const;
    void finish(bool earned);
    void placeBanner();
    Json showFields(const Showing& s) const;

    struct Later {
        std::uint64_t postedInFrame;
        std::function<void()> fn;
    };

    SimAdsSettings settings_;
    bool windowed_;
    AdSdkListener listener_;
    SimEventFile file_{"ads.jsonl"};
    std::mt19937_64 random_;
    bool initStarted_ = false;
    bool initialized_ = false;
    DateTime initDue_;
    bool muted_ = false;
    int level_ = 0;
    Slot interstitial_;
    Slot rewarded_;
    std::optional<Showing> showing_;
    std::string bannerUnit_;
    bool bannerCreated_ = false;  // the unit may be unnamed in the configuration
    bool bannerTop_ = false;
    bool bannerShown_ = false;
    std::vector<Later> later_;
    std::unique_ptr<SimAdOverlay> overlay_;
    int frameHook_ = 0;
};

}  // namespace q3d::sim

#pragma once
// The one place that decides whether an ad may appear: the interstitial gate (placements,
// level and install-age rules, minimum gaps from the feature configuration), whether a
// rewarded video may be offered, the one callback channel of a rewarded video, the
// impression counters and the banner switch. Every SDK operation goes through
// MediationManager, which calls back here with the SDK's events.
//
//   if (AdsManager::instance().isRewardedVideoAvailable()) ...show the offer...
//   AdsManager::instance().showInterstitial(AdPlacements::OnGameOver);   // never waits
#include <functional>
#include <string>

#include "app/CallBackDelegate.h"
#include "platform/datetime.h"

namespace q3d {

namespace AdPlacements {
inline constexpr const char* HomeScreen = "Home";
inline constexpr const char* PausedScreen = "PausedScreen";
inline constexpr const char* OnAdBreak = "AdBreak";
inline constexpr const char* ReturnFromBG = "BG";
inline constexpr const char* OnGameOver = "GameOver";
inline constexpr const char* OnGameReset = "GameReset";
}  // namespace AdPlacements

// Outcome codes of a rewarded video.
namespace RewardedStatus {
inline constexpr int Earned = 100;
inline constexpr int Unavailable = -100;
inline constexpr int Started = 300;
inline constexpr int ClosedEarly = 400;
}  // namespace RewardedStatus

class AdsManager {
  public:
    // A rewarded video's outcome: one of the RewardedStatus codes.
    using StatusCallBackDelegate = q3d::StatusCallBackDelegate;

    static AdsManager& instance();
    // Tests: the static state back to its start values.
    static void reset();

    static inline StatusCallBackDelegate statusCallBack;
    static inline bool isBnrHidden = true;
    // Some networks report a video's reward only after its dismissal: a reward that comes
    // within this many seconds of it still pays (once); the caller hears 400 only after it.
    static constexpr double LateRewardSeconds = 3.0;

    // The interstitial gate; records the check time even when it answers false.
    bool doShowIntersialForGame(const std::string& placement);
    void showInterstitial(const std::string& placement);
    void ResetInterstitialOnBG();
    bool isRewardedVideoAvailable();
    // Starts a rewarded video; the outcome (100, -100, 300, 400) goes to callBackMethod.
    void showRewardBaseAd(StatusCallBackDelegate callBackMethod);
    void checkForRV();
    void showBanner();
    void destroyBanner();
    // Whether a full-screen ad covers the game right now.
    bool isAdOnScreen() const;

    // ---- The adapter's callbacks ----
    void onInterstitialLoaded(bool isPrecache);
    void onInterstitialFailedToLoad();
    void onInterstitialShown();
    void onInterstitialClosed();
    void onRewardedVideoLoaded();
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShown();
    void OnRewardedAdFailedToStart();
    void onRewardedVideoClosed(bool isReward);

  private:
    void setVariableOnRvFinished();
    static void answer(int status, bool keep);
    // The caller of a video dismissed without its reward yet, until when it waits, and the
    // frame hook that ends the wait (0 while nobody waits).
    static inline StatusCallBackDelegate lateRewardCallBack;
    static inline DateTime lateRewardUntil;
    static inline int lateRewardHook = 0;
    static void stopWaitingForReward();
    static void closeWithoutReward();
};

}  // namespace q3d

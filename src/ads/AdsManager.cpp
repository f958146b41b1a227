/*
 * Applies the pacing rules for ads and carries each rewarded video's outcome back to the caller
 * that started it. Requests go out through MediationManager and its events return to the on...
 * methods, which update counters, publish bus events or answer the caller. A rewarded caller waits
 * in statusCallBack; if the video is dismissed without a reward, it moves to lateRewardCallBack
 * until a reward arrives or the wait runs out. Both slots are static, so they hold one caller each
 * for the whole process.
 */
#include "ads/AdsManager.h"

#include <cmath>
#include <utility>

#include "ads/MediationManager.h"
#include "app/AppManager.h"
#include "app/EventBusManager.h"
#include "app/SessionOperations.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "protocol/FeaturesTypes.h"
#include "storage/AdPacingWrite.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"

namespace q3d {

const ProcessResetJoin joinedAdsManager(ResetLayer::Ads, "AdsManager", [] { AdsManager::reset(); });
namespace {

constexpr int MinRewardedInstallAgeSeconds = 91;
// Used when no install date is stored. It lies below the 91 s minimum, so rewarded videos are not
// offered in that case.
constexpr int MissingInstallAgeSeconds = 60;
constexpr int BGResetWindowSeconds = 300;

// Rounds to the nearest second, so an age of 90.5 s already counts as 91.
long long roundedSecondsSince(const DateTime& t) {
    return std::llround((DateTime::now() - t).totalSeconds());
}

struct InterstitialGaps {
    int pausedOrHome, installAge, background, adBreak, levelEnd;
};

// Scales every configured gap by m. With the numbers given here and m = 2 the gaps are 180, 240,
// 360, 600 and 240 seconds. The values must stay in the field order of InterstitialGaps: all are
// ints, so a swap would still compile.
InterstitialGaps gaps(int m) {
    auto tag = [](std::string FeaturesConfig::*t, int d) {
        return FeaturesConfigStore::tagNumber(FeaturesTypes::INTERSTITIAL_ADS, t, d);
    };
    return {tag(&FeaturesConfig::tag1, 90) * m, tag(&FeaturesConfig::tag2, 120) * m,
            tag(&FeaturesConfig::tag3, 180) * m, tag(&FeaturesConfig::tag4, 300) * m,
            tag(&FeaturesConfig::tag5, 120) * m};
}

}  // namespace

AdsManager& AdsManager::instance() {
    static AdsManager manager;
    return manager;
}

// Drops both callers without answering them. The frame hook is removed first, so no wait from
// before the reset can fire afterwards.
void AdsManager::reset() {
    statusCallBack = nullptr;
    stopWaitingForReward();
    lateRewardCallBack = nullptr;
    isBnrHidden = true;
}

bool AdsManager::doShowIntersialForGame(const std::string& placement) {
    log::debug("******** Check for Adbreak after 15 sec ***********");
    const DateTime now = DateTime::now();
    setDateTime(prefs(), PrefKeys::lastINTCheckDt, now);
    const int level = playerState().userProfile.curLevel;
    if (level < 6 || !MediationManager::instance().isInterstitialLoaded() || !device().isNetworkReachable())
        return false;
    // Players on levels 6 to 19 get doubled gaps; from level 20 the configured ones apply.
    const int m = level < 20 ? 2 : 1;
    const InterstitialGaps gap = gaps(m);
    long long age = 0;
    if (prefs().hasKey(PrefKeys::installDt)) {
        age = roundedSecondsSince(getDateTime(prefs(), PrefKeys::installDt, now));
    } else {
        // The age stays 0 on this call, so with the usual positive gap the answer is no, and the
        // install age starts counting from now.
        setDateTime(prefs(), PrefKeys::installDt, now);
    }
    // The age must exceed the gap: with a gap of 240 s, an age of 240 is refused and 241 passes.
    if (age <= gap.installAge) return false;
    const auto after = [&](const DateTime& from, int seconds) { return now > from.addSeconds(seconds); };
    // A configured gap below 1 turns ad breaks off altogether instead of allowing them without a
    // pause.
    if (placement == AdPlacements::OnAdBreak)
        return gap.adBreak >= 1 && after(adPacing().lastIntShownDT, gap.adBreak);
    // Measured from the time stored in appBGDT, not from the last interstitial as the other
    // placements are.
    if (placement == AdPlacements::ReturnFromBG) return after(sessionState().appBGDT, gap.background);
    if (placement == AdPlacements::OnGameOver || placement == AdPlacements::OnGameReset)
        return after(adPacing().lastIntShownDT, gap.levelEnd);
    if (placement == AdPlacements::PausedScreen || placement == AdPlacements::HomeScreen)
        return after(adPacing().lastIntShownDT, gap.pausedOrHome);
    // A placement not listed above never gets an interstitial.
    return false;
}

void AdsManager::showInterstitial(const std::string& placement) {
    if (doShowIntersialForGame(placement)) {
        MediationManager::instance().showInterstitial(placement);
    } else {
        log::debug("Interstitial held back at placement: " + placement);
    }
}

void AdsManager::ResetInterstitialOnBG() {
    if (prefs().hasKey(PrefKeys::lastINTCheckDt)) {
        const long long since =
            roundedSecondsSince(getDateTime(prefs(), PrefKeys::lastINTCheckDt, DateTime::now()));
        // A check 1 to 300 s ago keeps lastINTDt as it is. A difference that rounds to 0, or one
        // of 301 s and more, falls through and moves lastINTDt to now.
        if (since != 0 && since <= BGResetWindowSeconds) {
            log::debug("Not Resetting lastINTDt on BG as user returns with in 5 hmins");
            return;
        }
    } else {
        setDateTime(prefs(), PrefKeys::lastINTCheckDt, DateTime::now());
    }
    setDateTime(prefs(), PrefKeys::lastINTDt, DateTime::now());
    log::debug("Resetting  lastINTDt on BG");
}

bool AdsManager::isRewardedVideoAvailable() {
    if (!FeaturesConfigStore::isFeatureAvailable(FeaturesTypes::REWARDED_ADS)) return false;
    long long age = MissingInstallAgeSeconds;
    if (prefs().hasKey(PrefKeys::installDt))
        age = roundedSecondsSince(getDateTime(prefs(), PrefKeys::installDt, DateTime::now()));
    return age >= MinRewardedInstallAgeSeconds && MediationManager::instance().isRVLoaded();
}

// Delivers a status to the waiting caller. keep is true for an interim status such as Started, so
// the same caller can still hear the final outcome; otherwise the channel is emptied.
void AdsManager::answer(int status, bool keep) {
    // Cleared before the call: a callback that starts another video keeps its new channel.
    StatusCallBackDelegate cb = statusCallBack;
    if (!keep) statusCallBack = nullptr;
    if (cb) cb(status);
}

void AdsManager::showRewardBaseAd(StatusCallBackDelegate callBackMethod) {
    MediationManager& mediation = MediationManager::instance();
    if (mediation.isAdOnScreen() && statusCallBack) {
        // A video is already playing for another caller; that caller keeps its channel and
        // this one hears "unavailable" rather than sharing (and doubling) the reward.
        if (callBackMethod) callBackMethod(RewardedStatus::Unavailable);
        return;
    }
    // Stored before the video starts, because its events find the caller only through this slot.
    // Only loading is tested below; the feature switch and install age are the business of
    // isRewardedVideoAvailable().
    statusCallBack = std::move(callBackMethod);
    if (mediation.isRVLoaded()) {
        mediation.showRV();
        return;
    }
    answer(RewardedStatus::Unavailable, false);
}

void AdsManager::checkForRV() {
    if (isRewardedVideoAvailable()) EventBusManager::publishEvent(EvtType::VideoAdLoaded);
}

// The flag keeps repeated calls from reaching the mediation layer while a banner is up.
// destroyBanner() has no such guard and passes on each call.
void AdsManager::showBanner() {
    if (isBnrHidden) {
        log::debug("Showing Banner");
        MediationManager::instance().showBanner();
    } else {
        log::debug("Already Showing Banner");
    }
    isBnrHidden = false;
}

void AdsManager::destroyBanner() {
    log::debug("Hiding Banner");
    MediationManager::instance().hideBanner();
    isBnrHidden = true;
}

bool AdsManager::isAdOnScreen() const { return MediationManager::instance().isAdOnScreen(); }

void AdsManager::onInterstitialLoaded(bool) { log::debug("onInterstitialLoaded"); }

void AdsManager::onInterstitialFailedToLoad() { log::debug("onInterstitialFailedToLoad"); }

void AdsManager::onInterstitialShown() {
    log::debug("onInterstitialShown");
    countInterstitialShown();
    writeAdPacing().ints += 1;
    // One reading of the clock serves both records, so the preference and the pacing state agree
    // on when the ad was shown.
    const DateTime now = DateTime::now();
    setDateTime(prefs(), PrefKeys::lastINTDt, now);
    AppManager::instance().logAnalyticsEvents("INT_Shown", false);
    writeAdPacing().lastIntShownDT = now;
}

void AdsManager::onInterstitialClosed() {
    // The block is lifted before the event goes out, so listeners such as AdBreakScreen run with
    // it already off.
    setBlockInterstitialAds(false);
    EventBusManager::publishEvent(EvtType::OnInterstitialClosed);
}

void AdsManager::onRewardedVideoLoaded() {
    log::debug("onRewardedVideoLoaded");
    // A video that loads before the install age is reached is not announced here; checkForRV()
    // makes the same test on demand.
    if (isRewardedVideoAvailable()) EventBusManager::publishEvent(EvtType::VideoAdLoaded);
}

void AdsManager::onRewardedVideoFailedToLoad() { log::debug("onRewardedVideoFailedToLoad"); }

void AdsManager::onRewardedVideoShown() {
    log::debug("onRewardedVideoShown");
    answer(RewardedStatus::Started, true);
}

void AdsManager::OnRewardedAdFailedToStart() { answer(RewardedStatus::Unavailable, false); }

// Handles both the dismissal and the reward, which may arrive in either order. A reward pays
// through setVariableOnRvFinished(), and that empties the channel, so a repeated reward event
// finds no caller and is neither counted nor paid.
void AdsManager::onRewardedVideoClosed(bool isReward) {
    setBlockInterstitialAds(false);
    log::debug(std::string("Ad Manager: onRewardedVideoClosed: ") + (isReward ? "True" : "False"));
    if (!isReward) {
        // An earlier dismissal still waiting is settled now: one waits at a time.
        closeWithoutReward();
        lateRewardCallBack = std::exchange(statusCallBack, nullptr);
        // With no caller to answer, no frame hook is needed.
        if (!lateRewardCallBack) return;
        lateRewardUntil = DateTime::now().addSeconds(LateRewardSeconds);
        // Frames run in every scene; the wait must end even where no scheduler runs.
        lateRewardHook = engine().frameStart.subscribe([] {
            // The wait ends on the first frame at or after the deadline: a dismissal at 10.0 s is
            // answered with ClosedEarly from 13.0 s on.
            if (!(DateTime::now() < lateRewardUntil)) closeWithoutReward();
        });
        return;
    }
    // The reward after the dismissal, in time: the waiting caller is paid as if it came first.
    if (!statusCallBack && lateRewardCallBack) {
        // The hook goes first, otherwise it would keep running each frame with nobody left
        // waiting.
        stopWaitingForReward();
        statusCallBack = std::exchange(lateRewardCallBack, nullptr);
    }
    if (statusCallBack) setVariableOnRvFinished();
}

void AdsManager::stopWaitingForReward() {
    // The exchange sets the id to 0, which makes a second call harmless.
    if (lateRewardHook) engine().frameStart.unsubscribe(std::exchange(lateRewardHook, 0));
}

void AdsManager::closeWithoutReward() {
    stopWaitingForReward();
    if (!lateRewardCallBack) return;
    // Emptied before the call, so a callback that starts another video does not meet its own old
    // entry.
    const StatusCallBackDelegate cb = std::exchange(lateRewardCallBack, nullptr);
    cb(RewardedStatus::ClosedEarly);
}

void AdsManager::setVariableOnRvFinished() {
    log::debug("Ad Manager: setVariableOnRvFinished");
    // Counted before the caller is answered, so the callback already sees the new totals.
    countRewardedShown();
    writeAdPacing().rv += 1;
    answer(RewardedStatus::Earned, false);
    AppManager::instance().logAnalyticsEvents("RV_Shown", false);
}

}  // namespace q3d

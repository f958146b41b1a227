/*
 * Runs the ad SDK through a cycle of load, show, dismiss and load again. initMediation installs
 * the listener and starts the SDK; the initialised event then runs InitializeAds, which creates
 * the banner, requests the first ads and schedules the repeating checks. Later SDK events update
 * adOnScreen_ and isReward and pass the outcome to AdsManager, while request times go to the ad
 * pacing record that the watchdogs read. Listener callbacks and scheduled events look the manager
 * up through current(), so none keeps a pointer to a replaced instance.
 */
#include "ads/MediationManager.h"

#include <memory>

#include "ads/AdsManager.h"
#include "app/SchedulerManager.h"
#include "app/SessionOperations.h"
#include "platform/ads.h"
#include "platform/attribution.h"
#include "platform/config.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettings.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"

namespace q3d {

const ProcessResetJoin joinedMediation(ResetLayer::Ads, "MediationManager",
                                       [] { MediationManager::resetInstance(); });
namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// The slot is refilled on reset and never left empty, which lets instance() dereference it
// unchecked.
std::unique_ptr<MediationManager>& mediationSlot() {
    static std::unique_ptr<MediationManager> m = std::make_unique<MediationManager>();
    return m;
}

const std::string& interstitialUnit() { return config().interstitialAdUnitId; }
const std::string& rewardedUnit() { return config().rewardedAdUnitId; }
const std::string& bannerUnit() { return config().bannerAdUnitId; }

// The adapter can be replaced between tests; events of an old SDK reach the current one.
MediationManager& current() { return MediationManager::instance(); }

}  // namespace

MediationManager& MediationManager::instance() { return *mediationSlot(); }

// Destroys the old manager, so a reference obtained from instance() must not be kept across a
// reset.
void MediationManager::resetInstance() { mediationSlot() = std::make_unique<MediationManager>(); }

void MediationManager::debugLog(const std::string& text) {
    if (isDebugON) log::debug("MediationManager: " + text);
}

// The listener goes in before initialize(): if the initialised event found no listener,
// InitializeAds would not run and no ad would be requested.
void MediationManager::initMediation() {
    AdMediationSdk& sdk = adSdk();
    if (sdk.isInitialized()) return;
    installListener();
    sdk.setSdkKey(config().mediationSdkKey);
    sdk.initialize();
}

void MediationManager::installListener() {
    AdSdkListener l;
    l.onInitialized = [](ConsentDialogState s) { current().onMediationInitCallBack(static_cast<int>(s)); };

    l.onInterstitialLoaded = [](const std::string&) {
        debugLog("OnInterstitialLoadedEvent");
        AdsManager::instance().onInterstitialLoaded(false);
    };
    l.onInterstitialLoadFailed = [](const std::string&, int) {
        debugLog("OnInterstitialFailedEvent");
        // The false makes this a single event, not a repeating one. If the retry fails too, this
        // handler runs again and schedules the next, so attempts continue about 4 s apart until a
        // load succeeds.
        SchedulerManager::addNewEvent([] { current().LoadInterstitial(); }, RetrySeconds, false);
        AdsManager::instance().onInterstitialFailedToLoad();
    };
    l.onInterstitialDisplayFailed = [](const std::string&, int code) {
        debugLog("InterstitialFailedToDisplayEvent: errorCode: " + std::to_string(code));
        // The ad never appeared, so the flag raised by showInterstitial has to be taken back here;
        // otherwise isAdOnScreen() would stay true with nothing to dismiss.
        current().adOnScreen_ = false;
        AdsManager::instance().onInterstitialFailedToLoad();
        current().LoadInterstitial();
    };
    l.onInterstitialHidden = [](const std::string&) {
        debugLog("OnInterstitialDismissedEvent");
        // Cleared before AdsManager is told, so whatever it starts in response already sees the
        // screen as free. Both "shown" and "closed" are reported at dismissal, as no displayed
        // event is handled for interstitials.
        current().adOnScreen_ = false;
        AdsManager::instance().onInterstitialShown();
        AdsManager::instance().onInterstitialClosed();
        current().LoadInterstitial();
    };

    l.onRewardedLoaded = [](const std::string&) {
        debugLog("OnRewardedAdLoadedEvent");
        AdsManager::instance().onRewardedVideoLoaded();
    };
    l.onRewardedLoadFailed = [](const std::string&, int) {
        debugLog("OnRewardedAdFailedEvent");
        SchedulerManager::addNewEvent([] { current().LoadRewardedAd(); }, RetrySeconds, false);
        AdsManager::instance().onRewardedVideoFailedToLoad();
    };
    l.onRewardedDisplayFailed = [](const std::string&, int) {
        debugLog("OnRewardedAdFailedToDisplayEvent");
        current().adOnScreen_ = false;
        AdsManager::instance().OnRewardedAdFailedToStart();
        current().LoadRewardedAd();
    };
    l.onRewardedDisplayed = [](const std::string&) {
        debugLog("OnRewardedAdDisplayedEvent");
        AdsManager::instance().onRewardedVideoShown();
    };
    l.onRewardedClicked = [](const std::string&) {};
    l.onRewardedHidden = [](const std::string&) {
        debugLog("OnRewardedAdDismissedEvent");
        MediationManager& m = current();
        m.adOnScreen_ = false;
        // With a reward already received, onRewardedVideoClosed(true) has gone out and must not be
        // followed by false. A video closed early has isReward false and reports false here. The
        // test has to precede LoadRewardedAd, which clears the flag for the next video.
        if (!m.isReward) AdsManager::instance().onRewardedVideoClosed(false);
        m.LoadRewardedAd();
    };
    l.onRewardReceived = [](const std::string&, const std::string&, int) {
        debugLog("OnRewardedAdReceivedRewardEvent");
        // Tells the hidden handler, which runs when the video is dismissed, that the result has
        // been delivered.
        current().isReward = true;
        AdsManager::instance().onRewardedVideoClosed(true);
    };
    adSdk().setListener(std::move(l));
}

void MediationManager::onMediationInitCallBack(int consentDialogState) {
    log::debug("MediationManager: initialisation callback received");
    InitializeAds();
    if (consentDialogState == static_cast<int>(ConsentDialogState::Applies)) {
        // This flag also makes AppManager::isPrivacyApplied() true, whatever the player's country.
        writeAdPacing().isMediationConsentApply = true;
        // Without the PrivacyDone key no consent is sent at this point; that is left to a later
        // updateMediationConsent call.
        if (prefs().hasKey(PrefKeys::PrivacyDone)) updateMediationConsent();
        log::debug("Show user consent dialog");
    } else if (consentDialogState == static_cast<int>(ConsentDialogState::DoesNotApply)) {
        log::debug("Do Not Show user consent dialog");
    } else {
        log::debug("Consent dialog state is unknown");
    }
    // Ads stay silent when the player has turned the game's sounds off.
    adSdk().setMuted(!gameSettings().sounds);
}

// The guard matters if the initialised event comes twice: a second pass would create the banner
// again and double every repeating event.
void MediationManager::InitializeAds() {
    if (adsSetUp_) return;  // the scheduled events run once per process
    adsSetUp_ = true;
    adSdk().setIsAgeRestrictedUser(false);
    setupBanner();
    setupInterstitials();
    setupRewardedVideos();
    SchedulerManager::addNewEvent([] { AdsManager::instance().checkForRV(); }, RewardedCheckSeconds, true);
}

// Position and adaptive mode come from the session flags that AppManager::setupRemoteConfigs
// fills. They are read once, so a later change of the flags does not alter a banner already
// created.
void MediationManager::setupBanner() {
    AdMediationSdk& sdk = adSdk();
    sdk.createBanner(bannerUnit(),
                     sessionState().isTopBanner ? BannerPosition::TopCenter : BannerPosition::BottomCenter);
    if (sessionState().isAdaptivebanner) {
        sdk.setBannerExtraParameter(bannerUnit(), "adaptive_banner", "true");
        log::debug("Adaptive Banner");
    } else {
        log::debug("Normal Banner");
    }
    // All four components are zero, alpha included, so the area behind the banner is transparent.
    sdk.setBannerBackgroundColor(bannerUnit(), 0.0f, 0.0f, 0.0f, 0.0f);
}

void MediationManager::setupInterstitials() {
    LoadInterstitial();
    SchedulerManager::addNewEvent([] { current().requestInterstitial(); }, WatchdogSeconds, true);
}

void MediationManager::setupRewardedVideos() {
    LoadRewardedAd();
    SchedulerManager::addNewEvent([] { current().requestRewardedVideo(); }, WatchdogSeconds, true);
}

// Every request renews the time stamp, retries included, so the watchdog measures from the latest
// attempt and not from the first.
void MediationManager::LoadInterstitial() {
    debugLog("LoadInterstitial called");
    adSdk().loadInterstitial(interstitialUnit());
    writeAdPacing().IS_INT_REQUESTED = true;
    writeAdPacing().INT_REQUEST_DT = DateTime::now();
}

void MediationManager::LoadRewardedAd() {
    isReward = false;
    debugLog("LoadRewardedAd called");
    adSdk().loadRewardedAd(rewardedUnit());
    writeAdPacing().IS_RV_REQUESTED = true;
    writeAdPacing().RV_REQUEST_DT = DateTime::now();
}

// Covers a request the SDK never answered, since failures are retried by their own handler. For a
// request made at 12:00:00 the age must exceed 180 s, so a check at exactly 12:03:00 does nothing
// and the next one, 30 s later, loads again. An ad that is ready is kept however old its request
// is.
void MediationManager::requestInterstitial() {
    if (DateTime::now() > adPacing().INT_REQUEST_DT.addSeconds(StaleRequestSeconds) &&
        !isInterstitialLoaded())
        LoadInterstitial();
}

void MediationManager::requestRewardedVideo() {
    if (DateTime::now() > adPacing().RV_REQUEST_DT.addSeconds(StaleRequestSeconds) && !isRVLoaded())
        LoadRewardedAd();
}

// Only a negative adConsent counts as refusal; zero counts as consent. With the CCPA key, -1 sends
// setDoNotSell(true) and 0 sends setDoNotSell(false); without it the sense is inverted, so -1
// sends setHasUserConsent(false). Before the SDK is initialised the call has no effect.
void MediationManager::updateMediationConsent() {
    AdMediationSdk& sdk = adSdk();
    if (!sdk.isInitialized()) return;
    const bool refused = playerState().userProfile.adConsent < 0;
    if (prefs().hasKey(PrefKeys::CCPA)) {
        sdk.setDoNotSell(refused);
        log::debug(std::string("MediationManager: do not sell sent: ") + (refused ? "True" : "False"));
    } else {
        sdk.setHasUserConsent(!refused);
        log::debug(std::string("MediationManager: has user consent sent: ") + (!refused ? "True" : "False"));
    }
}

bool MediationManager::isInterstitialLoaded() const {
    const AdMediationSdk& sdk = adSdk();
    return sdk.isInitialized() && sdk.isInterstitialReady(interstitialUnit());
}

bool MediationManager::isRVLoaded() const {
    const AdMediationSdk& sdk = adSdk();
    return sdk.isInitialized() && sdk.isRewardedAdReady(rewardedUnit());
}

void MediationManager::showInterstitial(const std::string& placement) {
    if (!isInterstitialLoaded()) {
        log::debug("Interstitial is not ready to show");
        return;
    }
    // Block and on-screen flag are set before the SDK call, because a display failure may be
    // reported from inside it. Setting adOnScreen_ afterwards would overwrite the handler's reset
    // and leave it true.
    setBlockInterstitialAds(true);
    adOnScreen_ = true;
    adSdk().setSegmentLevel(playerState().userProfile.curLevel);
    adSdk().showInterstitial(interstitialUnit(), placement);
    // The placement becomes part of the event name: "BG" is sent as "INT_BG".
    attribution().sendEvent("INT_" + placement, {});
}

void MediationManager::showRV() {
    if (!isRVLoaded()) return;
    setBlockInterstitialAds(true);
    // Starts the showing with no reward earned, so the hidden handler judges this video alone.
    isReward = false;
    adOnScreen_ = true;
    adSdk().setSegmentLevel(playerState().userProfile.curLevel);
    adSdk().showRewardedAd(rewardedUnit());
}

void MediationManager::showBanner() {
    debugLog("showBanner called");
    adSdk().showBanner(bannerUnit());
}

void MediationManager::hideBanner() {
    debugLog("hideBanner called");
    adSdk().hideBanner(bannerUnit());
}

void MediationManager::initMediationDebug() { adSdk().showMediationDebugger(); }

}  // namespace q3d

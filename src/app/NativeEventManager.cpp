#include "app/NativeEventManager.h"

#include "ads/AdsManager.h"
#include "app/AppManager.h"
#include "app/Globals.h"
#include "platform/datetime.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace q3d {

namespace {
std::string flagText(bool b) { return b ? "True" : "False"; }
}  // namespace

void NativeEventManager::awake() { claimFirstInstance(this, instance_, "NativeEventManager"); }

void NativeEventManager::onApplicationPause(bool paused) {
    if (instance_.get() != this) return;
    Globals& g = globals();
    if (paused) {
        g.appBGDT = DateTime::now();
        log::debug("Applicaion goes to background: " + g.appBGDT.toString());
        log::debug("BlockInterstitialAds: " + flagText(g.blockInterstitialAds));
        AppManager::instance().syncUserSession();
        // A game in the background may be killed without notice: what the preferences hold
        // (the lives clock's "TimeOnExit", consent and sync flags) must already be on disk.
        prefs().save();
        return;
    }
    log::debug("Application goes to foreground: " + DateTime::now().toString());
    AppManager::instance().userSessionStarts();
    g.userSession.intShow = 0;
    AdsManager::instance().ResetInterstitialOnBG();
    log::debug("BlockInterstitialAds: " + flagText(g.blockInterstitialAds));
    if (!g.blockInterstitialAds) AdsManager::instance().showInterstitial("BG");
}

void NativeEventManager::onApplicationQuit() {
    if (instance_.get() != this) return;
    log::debug("Applicaion going to be killed");
    prefs().save();
}

void NativeEventManager::onLowMemory() { globals().isMemoryWarning = true; }

}  // namespace q3d

#include "app/NativeEventManager.h"

#include "app/AdLayerHooks.h"
#include "app/AppManager.h"
#include "platform/datetime.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

namespace {
std::string flagText(bool b) { return b ? "True" : "False"; }

// A game in the background or quitting may be killed without notice: what the preferences
// hold (the lives clock's "TimeOnExit", consent and sync flags) must already be on disk, and
// progress a failed save kept in memory gets one more chance to be written, and adverts shown
// since the last save (the interstitial before quitting, say) are counted into the profile.
void writePending() {
    if (!prefs().save()) log::error("NativeEventManager: the preferences are not on disk");
    DatabaseManager& db = DatabaseManager::instance();
    if (!db.hasUnsavedProfile() && !DatabaseManager::hasUncountedAdverts()) return;
    if (auto saved = db.SaveUserProfile(playerState().userProfile); !saved)
        log::error("NativeEventManager: the profile is still not saved");
}
}  // namespace

void NativeEventManager::awake() { claimFirstInstance(this, instance_, "NativeEventManager"); }

void NativeEventManager::onApplicationPause(bool paused) {
    if (instance_.get() != this) return;
    if (paused) {
        writeSessionState().appBGDT = DateTime::now();
        log::debug("Applicaion goes to background: " + sessionState().appBGDT.toString());
        log::debug("BlockInterstitialAds: " + flagText(sessionState().blockInterstitialAds));
        AppManager::instance().syncUserSession();
        writePending();
        return;
    }
    log::debug("Application goes to foreground: " + DateTime::now().toString());
    AppManager::instance().userSessionStarts();
    writeSessionState().userSession.intShow = 0;
    adLayer().resetInterstitialOnBG();
    log::debug("BlockInterstitialAds: " + flagText(sessionState().blockInterstitialAds));
    if (!sessionState().blockInterstitialAds) adLayer().showInterstitial("BG");
}

void NativeEventManager::onApplicationQuit() {
    if (instance_.get() != this) return;
    log::debug("Applicaion going to be killed");
    writePending();
}

void NativeEventManager::onLowMemory() { writeSessionState().isMemoryWarning = true; }

}  // namespace q3d

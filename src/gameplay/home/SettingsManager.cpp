/*
 * Keeps the settings page in step with the stored switches and the login state. On start it reads
 * the three switches, creating missing ones, and draws their icons, the account buttons and the
 * developer panel. A toggle goes through the store first and then shows what the store answers.
 * The Facebook and Apple logins leave the page for another screen and come back in a callback that
 * checks the page still exists. Both returns redraw the account buttons from the actual login
 * state, so no result has to be remembered in between.
 */
#include "gameplay/home/SettingsManager.h"

#include <string>

#include "ads/MediationManager.h"
#include "app/AppManager.h"
#include "app/AppleSigninManager.h"
#include "app/SessionOperations.h"
#include "gameplay/UITextManager.h"
#include "gameplay/home/DevDialogsTestScreen.h"
#include "gameplay/home/HomePageManager.h"
#include "platform/crashreport.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sociallogin.h"
#include "progression/LevelChestManager.h"
#include "progression/StarChestManager.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"
#include "ui/DialogFit.h"
#include "ui/FBScreen.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

// A button that is not set is skipped, so updateSyncBtnUI can name all four without checking them.
void show(const Handle<Button>& b, bool on) {
    if (b) b->gameObject().setActive(on);
}

// A missing switch key is created in its default state (on, but for the music).
bool readSwitch(const char* key, bool byDefault = true) {
    if (!prefs().hasKey(key)) prefs().setInt(key, byDefault ? 1 : 0);
    // Only a stored 1 counts as on; a stored 2, for instance, reads as off.
    return prefs().getInt(key, byDefault ? 1 : 0) == 1;
}

// Writes the other state of a switch and answers the state read back from the store.
bool flipSwitch(const char* key, bool wasOn) {
    playClickSound();
    // The new state comes from the caller's field, not from the store: a field that says on writes
    // 0 whatever the key held before.
    prefs().setInt(key, wasOn ? 0 : 1);
    // A failed save is logged and nothing more; the toggle still goes on with the state the store
    // reports.
    if (!prefs().save()) log::error(std::string("SettingsManager: the switch ") + key + " is not on disk");
    // The key was set just above, so the fallback of 1 does not decide the answer, not even for
    // the music, whose default is off.
    return prefs().getInt(key, 1) == 1;
}

}  // namespace

// The fields must be read before the icons are drawn from them. The game settings are not written
// here, only by the toggles.
void SettingsManager::start() {
    soundEnabled = readSwitch(soundKey);
    vibrateEnabled = readSwitch(vibrateKey);
    musicEnabled = readSwitch(musicKey, false);
    showSwitch(soundOnIcon, soundOffIcon, soundEnabled);
    showSwitch(vibrateOnIcon, vibrateOffIcon, vibrateEnabled);
    showSwitch(musicOnIcon, musicOffIcon, musicEnabled);
    updateSyncBtnUI();
    setDialogSize();
}

// Exactly one icon of a pair is active when both are set.
void SettingsManager::showSwitch(const Handle<GameObject>& on, const Handle<GameObject>& off, bool enabled) {
    if (on) on->setActive(enabled);
    if (off) off->setActive(!enabled);
}

void SettingsManager::ToggleSound() {
    // The right side runs first: flipSwitch stores the new state, its answer goes to the game
    // settings, and the field takes the same value. All three therefore agree before the icons
    // change. The other two toggles work alike.
    soundEnabled = writeGameSettings().sounds = flipSwitch(soundKey, soundEnabled);
    showSwitch(soundOnIcon, soundOffIcon, soundEnabled);
}

void SettingsManager::ToggleVibrate() {
    vibrateEnabled = writeGameSettings().vibrate = flipSwitch(vibrateKey, vibrateEnabled);
    showSwitch(vibrateOnIcon, vibrateOffIcon, vibrateEnabled);
}

void SettingsManager::ToggleMusic() {
    musicEnabled = writeGameSettings().music = flipSwitch(musicKey, musicEnabled);
    showSwitch(musicOnIcon, musicOffIcon, musicEnabled);
}

void SettingsManager::updateSyncBtnUI() {
    const UserProfile& p = playerState().userProfile;
    const bool facebook = socialLogin().isLoggedIn();
    // All three conditions are needed: an APPLE login type with a five-character emailId still
    // counts as not linked, six characters pass.
    const bool apple = p.loginType == "APPLE" && p.emailId.size() > 5 && sessionState().os == "ios";
    show(btnFbLogIn, !facebook);
    show(btnFbLogOut, facebook);
    // Facebook wins: while it is logged in, both Apple buttons are hidden. With neither login,
    // both login buttons show.
    show(btnAppleLogIn, !facebook && !apple);
    show(btnAppleLogOut, !facebook && apple);
    // Must come after the general rule, which on Android without Facebook has just shown the Apple
    // login button.
    if (sessionState().os == "android") {
        show(btnAppleLogIn, false);
        show(btnAppleLogOut, false);
    }
    // Asked again on each call, so the panel follows a change of account after a login or logout.
    const bool developer = refreshDeveloperUser();
    if (devPanel) devPanel->setActive(developer);
}

void SettingsManager::setDialogSize() { fitDialogToScreen(dialogPanel.get()); }

void SettingsManager::onBtnFbLoginClick() {
    playClickSound();
    // Stays in force while the Facebook screen is up; onFbScreenPop lifts it.
    setBlockInterstitialAds(true);
    openFacebookScreen(FbAction::Login);
}

void SettingsManager::onBtnFbLogoutClick() {
    playClickSound();
    setBlockInterstitialAds(true);
    // The profile is handed over before the logout screen opens, while the account is still signed
    // in.
    AppManager::instance().updateUserProfile(playerState().userProfile, false);
    openFacebookScreen(FbAction::Logout);
}

void SettingsManager::openFacebookScreen(FbAction action) {
    const Handle<SettingsManager> self(this);
    showFacebookScreen(action == FbAction::Login ? FBAction::Login : FBAction::Logout, [self](bool status) {
        if (self) self->onFbScreenPop(status ? 100 : -100);
    });
}

// Success and failure are treated alike, because updateSyncBtnUI asks for the real login state
// instead of trusting the status.
void SettingsManager::onFbScreenPop(int /*status*/) {
    setBlockInterstitialAds(false);
    updateSyncBtnUI();
    refreshAfterLogin();
}

void SettingsManager::refreshAfterLogin() {
    if (levelChestManager) levelChestManager->UpdateLevelChest();
    if (starChestManager) starChestManager->UpdateStarChest();
    UITextManager::updateTextUIIfPresent();
    if (homePageManager) homePageManager->SetPlayButtonProgressFill();
}

bool SettingsManager::appleSignInSupported() { return AppleSigninManager::isAppleLoginSupported(); }

void SettingsManager::onBtnAppleLoginClick() {
    playClickSound();
    if (!appleSignInSupported()) {
        showInfo("Apple Sign In", "Apple sign In is supported for iOS 13 or later versions only.",
                 TextAnchor::LowerCenter);
        return;
    }
    // The loader goes up before the sequence starts, and the link request follows 0.3 s later.
    // onAppleLoginCallback takes the loader down.
    if (ScreensManager* screens = ScreensManager::instance()) screens->pushScreen(ScreenType::Loader);
    startSequence(linkAppleAfterLoader());
}

Task SettingsManager::linkAppleAfterLoader() {
    co_await waitSecondsRealtime(0.3);
    const Handle<SettingsManager> self(this);
    AppManager::instance().linkAppleAccount([self](int status) {
        if (self) self->onAppleLoginCallback(status);
    });
}

void SettingsManager::onAppleLoginCallback(int status) {
    // The loader goes first, whatever the status, so the dialog below does not share the stack
    // with it.
    if (ScreensManager* screens = ScreensManager::instance();
        screens && screens->isOnStack(ScreenType::Loader))
        screens->popScreen(ScreenType::Loader);
    const Handle<SettingsManager> self(this);
    const auto update = [self] {
        if (self) self->updateSyncBtnUI();
    };
    // Only 100 is a success and refreshes the chests, texts and play button; any other status
    // leaves them alone.
    if (status == 100) {
        refreshAfterLogin();
        showInfo("Apple Signin", "You have successfully signed in with Apple.", TextAnchor::LowerCenter,
                 update);
    } else {
        showInfo("Apple Sign in", Texts::noInternetMsg, TextAnchor::LowerCenter, update);
    }
}

void SettingsManager::onBtnAppleLogoutClick() {
    playClickSound();
    // Nothing is signed out here: the player has to do it in the device settings, so the dialog
    // lists the steps.
    showInfo(
        "Apple Sign Out",
        "=> Go to Settings\n=> Click your iTunes user\n=> Password & Security\n=> Apple ID logins. There "
        "you can "
        "select the app and click on Stop using Apple ID.",
        TextAnchor::LowerLeft);
}

void SettingsManager::onBtnTestScreens() {
    playClickSound();
    if (ScreensManager* screens = ScreensManager::instance())
        screens->pushScreen(ScreenType::DevDialogsTestScreen, DevDialogsTestScreenData{});
}

void SettingsManager::onBtnMediationDebug() {
    playClickSound();
    MediationManager::instance().initMediationDebug();
}

void SettingsManager::onBtnGetDiamonds() {
    playClickSound();
    // The currency is added before the profile is handed over and the texts are redrawn.
    AppManager::instance().addCurrency(2500);
    AppManager::instance().updateUserProfile(playerState().userProfile, true);
    UITextManager::updateTextUIIfPresent();
}

void SettingsManager::onBtnTestCrashException() {
    playClickSound();
    // The text carries the collection state and version, so a received report can be matched to
    // the build that sent it.
    const std::string message = std::string("Test crash (non-fatal): crash collection enabled: ") +
                                (crashReporter().collectionEnabled() ? "true" : "false") + ", version " +
                                sessionState().AppVersion;
    log::error(message);
    crashLog(message);
}

}  // namespace q3d

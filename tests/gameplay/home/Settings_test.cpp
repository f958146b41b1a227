/*
 * Exercises the settings page of the home scene: the sound, vibration and music switches, the
 * login buttons and the developer panel. Each test prepares preferences or session state first,
 * because the page reads them as it opens, and then taps or calls the page's handlers. The results
 * are checked in the stored preferences, the game settings in memory, the icons and the dialog on
 * top of the screen stack.
 */
#include <gtest/gtest.h>

#include "gameplay/home/SettingsManager.h"
#include "platform/config.h"
#include "platform/crashreport.h"
#include "platform/prefs.h"
#include "storage/GameSettings.h"
#include "storage/PlayerState.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "support/ServiceDoubles.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

// Adds the settings page to the home fixture. `settings` stays null until openSettings has run.
class SettingsTest : public test::HomeSceneTest {
  protected:
    void openSettings() {
        loadHome();
        tap("TabSettings");
        advance(0.4);
        settings = find("SettingsPage")->getComponent<SettingsManager>();
        ASSERT_NE(settings, nullptr);
    }
    // Looks at the whole parent chain, so a button under a hidden parent counts as not shown even
    // if its own switch is on.
    bool shown(const char* name) { return find(name)->activeInHierarchy(); }
    // Opens nothing: it returns the info dialog on top of the stack, or null if the stack is empty
    // or another kind of screen is there.
    InfoDialog* openInfo() {
        GameObject* o = ScreensManager::instance()->topScreen();
        return o ? o->getComponent<InfoDialog>() : nullptr;
    }
    SettingsManager* settings = nullptr;
};

TEST_F(SettingsTest, MissingSwitchKeysStartOnAndEachToggleFlipsTheStoredValueAndThePicture) {
    prefs().deleteKey("sounds");
    prefs().deleteKey("vibrate");
    openSettings();
    // The fallback of -1 tells a key that was never written from a stored 0, so this proves that
    // opening the page wrote the 1.
    EXPECT_EQ(prefs().getInt("sounds", -1), 1);
    EXPECT_EQ(prefs().getInt("vibrate", -1), 1);
    EXPECT_TRUE(settings->soundOnIcon->activeSelf());
    tap("SoundSwitch");
    EXPECT_EQ(prefs().getInt("sounds"), 0);
    // A tap must change both copies: the stored preference that survives a restart and the
    // settings the running game reads.
    EXPECT_FALSE(gameSettings().sounds);
    EXPECT_TRUE(settings->soundOffIcon->activeSelf());
    EXPECT_FALSE(settings->soundOnIcon->activeSelf());
    tap("SoundSwitch");
    EXPECT_EQ(prefs().getInt("sounds"), 1);
    EXPECT_TRUE(settings->soundOnIcon->activeSelf());
    tap("VibrateSwitch");
    EXPECT_EQ(prefs().getInt("vibrate"), 0);
    EXPECT_FALSE(gameSettings().vibrate);
    EXPECT_TRUE(settings->vibrateOffIcon->activeSelf());
}

TEST_F(SettingsTest, TheMusicSwitchStartsOffAndTurnsTheMusicOnAndOff) {
    prefs().deleteKey("music");
    openSettings();
    // Unlike sounds and vibrate, a missing music key is written as 0. The -1 fallback again rules
    // out a key that is still missing.
    EXPECT_EQ(prefs().getInt("music", -1), 0);
    EXPECT_TRUE(settings->musicOffIcon->activeSelf());
    tap("MusicSwitch");
    EXPECT_EQ(prefs().getInt("music"), 1);
    EXPECT_TRUE(gameSettings().music);
    EXPECT_TRUE(settings->musicOnIcon->activeSelf());
    tap("MusicSwitch");
    EXPECT_EQ(prefs().getInt("music"), 0);
    EXPECT_FALSE(gameSettings().music);
}

TEST_F(SettingsTest, AGuestOnAndroidSeesFacebookLoginOnlyAndAFailedLoginEndsInTheFailureDialog) {
    openSettings();
    EXPECT_TRUE(shown("FacebookLoginButton"));
    EXPECT_FALSE(shown("FacebookLogoutButton"));
    EXPECT_FALSE(shown("AppleLoginButton"));
    EXPECT_FALSE(shown("AppleLogoutButton"));
    tap("FacebookLoginButton");
    // Interstitial ads are held back from the tap on the login button until the player closes the
    // result dialog, which the last checks confirm.
    EXPECT_TRUE(sessionState().blockInterstitialAds);
    EXPECT_TRUE(ScreensManager::instance()->isOnStack(ScreenType::FBScreen));
    advance(0.5);  // no backend and no token secret here: the login cannot link
    InfoDialog* dialog = openInfo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->text, "FACEBOOK LOGIN FAILED");
    // The Ok handler ends the whole login attempt: it lifts the ad block and leaves no screen on
    // the stack, so the player can try again.
    dialog->onBtnOk();
    EXPECT_FALSE(sessionState().blockInterstitialAds);
    EXPECT_EQ(ScreensManager::instance()->stackCount(), 0);
    EXPECT_TRUE(shown("FacebookLoginButton"));
}

TEST_F(SettingsTest, AppleSignInWhereItIsNotSupportedExplainsWhy) {
    writeSessionState().os = "linux";  // neither platform hides the Apple buttons
    openSettings();
    ASSERT_TRUE(shown("AppleLoginButton"));
    tap("AppleLoginButton");
    InfoDialog* dialog = openInfo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title->text, "Apple Sign In");
    EXPECT_EQ(dialog->infoText->alignment, TextAnchor::LowerCenter);
}

TEST_F(SettingsTest, TheDeveloperPanelIsForDeveloperAccountsOnly) {
    openSettings();
    EXPECT_FALSE(settings->devPanel->activeSelf());
    AppConfig cfg = config();
    // An account becomes a developer account by having its user id in the configured list. The
    // panel follows when updateSyncBtnUI runs again.
    cfg.developerIds = {playerState().userProfile.userId};
    setConfig(cfg);
    settings->updateSyncBtnUI();
    EXPECT_TRUE(settings->devPanel->activeSelf());
    // Compared with the balance before the click, so the test does not depend on what a new
    // profile starts with.
    const int before = playerState().userProfile.currency;
    settings->onBtnGetDiamonds();
    EXPECT_EQ(playerState().userProfile.currency, before + 2500);
    settings->onBtnTestCrashException();  // reported, and the game goes on
    settings->onBtnTestScreens();
    settings->onBtnMediationDebug();
    // Lets some frames run after the three handlers, so that a scene change they had requested
    // would be noticed.
    advance(0.5);
    EXPECT_EQ(engine().activeScene()->name(), "Main");
    // The configuration and the developer flag are process-wide, so they are reset to keep later
    // tests from running as a developer.
    setConfig(AppConfig{});
    writeSessionState().isDeveloperUser = false;
}

TEST_F(SettingsTest, TheTestCrashSaysWhetherCrashesAreCollected) {
    openSettings();
    test::RecordingCrashReporter& reporter =
        test::installDouble<test::RecordingCrashReporter>(setCrashReporter);
    settings->onBtnTestCrashException();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].find("crash collection enabled: true"), std::string::npos);
    // This takes the recording double out of use, so `reporter` must not be read after it. The
    // second click is checked through the log.
    setCrashReporter(nullptr);  // no reporting service: nothing is collected
    settings->onBtnTestCrashException();
    // The expected text stops before the version number, so a new version does not break the test.
    EXPECT_TRUE(logged("Test crash (non-fatal): crash collection enabled: false, version "));
}

}  // namespace
}  // namespace q3d

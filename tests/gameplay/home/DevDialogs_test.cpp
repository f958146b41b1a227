/*
 * Opens the developer's test screen from the settings page and presses its buttons, checking which
 * screen the manager then shows on top. The fixture makes the current player a developer in both
 * the configuration and the session, and openTestScreen walks from home to the screen and keeps
 * its component in dev. The tests then look at how each dialog closes, what happens when a screen
 * has no builder, and how deleting the preferences restarts the game. Configuration, session flag
 * and screen builders outlive a single test, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdBreakScreen.h"
#include "ads/AdsPopup.h"
#include "ads/AdsSetup.h"
#include "gameplay/home/DevDialogsTestScreen.h"
#include "platform/config.h"
#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "scenes/GameScenes.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "ui/GDPRScreen.h"
#include "ui/InfoDialog.h"
#include "ui/ScreenBuilders.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

class DevDialogsTest : public test::HomeSceneTest {
  protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure is
        // checked here before the player's state is used.
        if (HasFatalFailure()) return;
        registerGameScenes();
        AppConfig cfg;
        // The list holds the id of whoever the current player is, so no fixed id is needed.
        cfg.developerIds = {playerState().userProfile.userId};
        setConfig(cfg);
        writeSessionState().isDeveloperUser = true;
    }
    void TearDown() override {
        // The global state is reset before the base class takes the home scene down.
        setConfig(AppConfig{});
        writeSessionState().isDeveloperUser = false;
        installAdsHooks();  // the ad screens' builders, whatever a test took away
        HomeSceneTest::TearDown();
    }
    // The developer opens the test screen from the settings page's developer panel.
    void openTestScreen(int stars = 0) {
        loadHome();
        // The stars are set after home has loaded and before the screen opens, so the screen's
        // label shows this number.
        writePlayerState().userProfile.stars = stars;
        tap("TabSettings");
        advance(0.4);
        tap("TestScreensButton");
        advance(0.5);
        // If the screen did not open, the helper ends here and dev stays null.
        ASSERT_TRUE(screens().isOnStack(ScreenType::DevDialogsTestScreen));
        dev = screens().screenObject(ScreenType::DevDialogsTestScreen)->getComponent<DevDialogsTestScreen>();
    }
    ScreensManager& screens() { return *ScreensManager::instance(); }
    GameObject* top() { return screens().topScreen(); }
    std::string scene() const { return engine().activeScene() ? engine().activeScene()->name() : ""; }

    DevDialogsTestScreen* dev = nullptr;
};

TEST_F(DevDialogsTest, TheSettingsPageOpensItForDevelopersWithTheStarsShown) {
    openTestScreen(345);
    EXPECT_EQ(dev->coinsText->text, "345 stars");
    tap("DevBackButton");
    advance(0.5);
    EXPECT_FALSE(screens().isOnStack(ScreenType::DevDialogsTestScreen));
}

TEST_F(DevDialogsTest, EachDialogButtonOpensItsRealScreen) {
    const struct {
        const char* button;
        ScreenType screen;
        const char* popUpType;  // for the pop-up presenter
    } cases[] = {
        {"DevAdBreakButton", ScreenType::AdBreakScreen, nullptr},
        {"DevLoaderButton", ScreenType::Loader, nullptr},
        {"DevGDPRButton", ScreenType::GDPRScreen, nullptr},
        {"DevRateUsButton", ScreenType::AdsPopup, "POPUP_APP_REVIEW"},
        {"DevShareButton", ScreenType::AdsPopup, "POPUP_SHARE"},
        {"DevFBLoginButton", ScreenType::AdsPopup, "FB_LOGIN_POPUP"},
    };
    openTestScreen();
    for (const auto& c : cases) {
        tap(c.button);
        advance(0.1);
        ASSERT_NE(top(), nullptr) << c.button;
        // Comparing object pointers proves that the manager's own instance of that screen is on
        // top.
        EXPECT_EQ(top(), screens().screenObject(c.screen)) << c.button;
        // Three buttons share the one pop-up screen, so only the pop-up's type tells them apart.
        if (c.popUpType) {
            EXPECT_EQ(top()->getComponent<AdsPopup>()->currentObj.PopUpType, c.popUpType);
        }
        // Each screen is popped before the next tap, and the test screen must be back on top, or
        // the following button would be covered.
        screens().popScreen(c.screen);
        advance(0.5);
        EXPECT_EQ(top(), screens().screenObject(ScreenType::DevDialogsTestScreen)) << c.button;
    }
}

TEST_F(DevDialogsTest, TheAdBreakClosesByItselfTheLoaderOnTheBackKeyAndTheNoticeOnAccept) {
    openTestScreen();
    tap("DevAdBreakButton");
    // The wait is just past the 3.4 s after which the ad break closes.
    advance(3.6);
    EXPECT_FALSE(screens().isOnStack(ScreenType::AdBreakScreen)) << "closes after 3.4 s, telling nobody";

    tap("DevLoaderButton");
    // Five seconds are longer than the ad break lasts, which shows that the loader has no such
    // timer.
    advance(5.0);
    EXPECT_TRUE(screens().isOnStack(ScreenType::Loader)) << "stays until cancelled";
    touch->pressBack();
    h->frames(2);
    EXPECT_FALSE(screens().isOnStack(ScreenType::Loader));

    tap("DevGDPRButton");
    advance(1.0);
    screens().screenObject(ScreenType::GDPRScreen)->getComponent<GDPRScreen>()->onBtnAcceptClick();
    advance(0.5);
    EXPECT_FALSE(screens().isOnStack(ScreenType::GDPRScreen));
    // The notice here is accepted only as a trial, so the key of a real acceptance must stay
    // absent.
    EXPECT_FALSE(prefs().hasKey("PrivacyDone")) << "a test notice records no acceptance";
    EXPECT_EQ(top(), screens().screenObject(ScreenType::DevDialogsTestScreen));
}

TEST_F(DevDialogsTest, AScreenThisBuildDoesNotHaveIsAnnouncedInsteadOfPushed) {
    // An empty builder stands for a missing screen. The registry is shared between tests, and
    // TearDown installs the ad screens' builders again.
    registerScreenBuilder(ScreenType::AdBreakScreen, {});  // as in a build without it
    openTestScreen();
    tap("DevAdBreakButton");
    advance(0.5);
    ASSERT_EQ(top(), screens().screenObject(ScreenType::InfoDialog));
    EXPECT_EQ(top()->getComponent<InfoDialog>()->title->text, "Not Built");
    EXPECT_FALSE(screens().isOnStack(ScreenType::AdBreakScreen));
    EXPECT_TRUE(logged("no AdBreakScreen in this scene"));
}

TEST_F(DevDialogsTest, DeletingAllPreferencesStartsAgainAsANewInstallation) {
    openTestScreen();
    // All three keys hold values that a new installation would not have, so both the deletion and
    // the rewriting can be seen.
    prefs().setString("isFirstLaunch", "No");
    prefs().setInt("HideMode", -100);
    prefs().setInt("starChest", 900);
    std::vector<std::string> loaded;
    // The handler writes to a local vector, so it is unsubscribed before the test ends.
    const int seen = engine().sceneLoaded.subscribe([&](Scene& s) { loaded.push_back(s.name()); });
    tap("DevDeletePrefsButton");
    // The keys are checked before the extra wait, because the new start writes some of them again:
    // HideMode goes from -100 to 100.
    EXPECT_FALSE(prefs().hasKey("starChest"));
    EXPECT_FALSE(prefs().hasKey("isFirstLaunch"));
    advance(0.1);
    engine().sceneLoaded.unsubscribe(seen);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "Splash") << "the start-up scene, not a level";
    advance(1.0);
    EXPECT_EQ(prefs().getInt("HideMode"), 100) << "the first-start keys are written again";
    EXPECT_TRUE(prefs().hasKey("installDt"));
}

TEST_F(DevDialogsTest, BackPopsWithoutRunningOnPopAndAWrongRecordIsRefused) {
    loadHome();
    int popped = 0;
    // The record carries a callback that counts, so a back key that ran it would leave popped at
    // 1.
    screens().pushScreen(ScreenType::DevDialogsTestScreen, DevDialogsTestScreenData{[&popped] { ++popped; }});
    advance(0.5);
    touch->pressBack();
    h->frames(2);
    EXPECT_FALSE(screens().isOnStack(ScreenType::DevDialogsTestScreen));
    EXPECT_EQ(popped, 0);
    // An int instead of the screen's data record must lead to a logged refusal.
    screens().pushScreen(ScreenType::DevDialogsTestScreen, 42);
    EXPECT_TRUE(logged("The passed object is not of expected type"));
}

}  // namespace
}  // namespace q3d

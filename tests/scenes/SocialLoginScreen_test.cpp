// The simulated social login's dialog on the real home's screen stack: the back key closes it
// and nothing beneath; the Facebook dialog it comes from has a way out and steps aside.
#include <gtest/gtest.h>

#include "gameplay/home/SwipeManager.h"
#include "platform/sim/SocialLoginService.h"
#include "platform/sociallogin.h"
#include "scenes/SocialLoginScreen.h"
#include "storage/PlayerStateWrite.h"
#include "support/HomeScene.h"
#include "ui/FBScreen.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

// Drives the real home scene by touch while the simulated login service puts its dialog on the
// shared screen stack. Stack membership and visibility are checked separately, since a screen can
// stay on the stack while its dialog object is inactive.
class SocialLoginScreenTest : public test::HomeSceneTest {
  protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // A fatal assertion in the base set-up returns from that function only, so it has to be
        // looked up here before anything uses the scene.
        if (HasFatalFailure()) return;
        writePlayerState().userProfile.firstName = "Sam";
        // The cast is unchecked: it holds only while socialLogin() hands out the simulated
        // service.
        social = &static_cast<sim::SocialLoginService&>(socialLogin());
        presentSocialLoginOnScreens(*social);
    }
    void TearDown() override {
        social->setPresenter(nullptr);
        HomeSceneTest::TearDown();
    }
    ScreensManager& screens() { return *ScreensManager::instance(); }
    bool loginShown() { return screens().isOnStack(SocialLoginScreen::type); }
    std::string shownPage() { return SwipeManager::instance->lastScreen->name(); }
    FBScreen& facebook() { return *screens().screenObject(ScreenType::FBScreen)->getComponent<FBScreen>(); }
    // Presses the centre of the object's rectangle for 0.05 seconds of scene time, then gives the
    // release half a second to take effect, so callers can check the result at once.
    void tapObject(GameObject& o) {
        const glm::vec2 p = rectTransformOf(o).screenCenter();
        touch->touchDown(p);
        advance(0.05);
        touch->touchUp(p);
        advance(0.5);
    }
    // The friends board of a player who is not logged in: the Facebook dialog.
    void openFriendsTab() {
        // Set before the home loads, so that requests made from then on find a well-formed board
        // with one friend.
        useScriptedBackend().setDefaultResponse(
            {200, R"({"status":100,"data":[{"userId":"u1","firstName":"Ann","score":"9","rank":1}]})", ""});
        loadHome();
        tap("TabLeaderboards");
        advance(1.0);
        tap("LeaderboardTabFriends");
        advance(1.0);
        ASSERT_TRUE(screens().isOnStack(ScreenType::FBScreen));
        ASSERT_TRUE(facebook().dialog->activeInHierarchy());
    }

    sim::SocialLoginService* social = nullptr;
};

TEST_F(SocialLoginScreenTest, TheBackKeyOnTheLoginDialogClosesItAndLeavesThePage) {
    loadHome();
    tap("TabSettings");
    advance(0.4);
    tap("FacebookLoginButton");
    advance(0.5);
    ASSERT_TRUE(loginShown());
    EXPECT_EQ(screens().topScreen(), screens().screenObject(SocialLoginScreen::type))
        << "on top of the stack";
    // A swipe is what turns pages, so the page name staying the same shows that the dialog keeps
    // touches from what lies beneath.
    swipe(600);
    advance(0.4);
    EXPECT_EQ(shownPage(), "SettingsPage") << "no page turns under the dialog";

    // One key press must do exactly one thing: the dialog goes and the login ends, while the
    // settings page stays.
    touch->pressBack();
    advance(0.5);
    EXPECT_FALSE(loginShown());
    EXPECT_FALSE(social->isLoggedIn()) << "back cancels the login";
    EXPECT_EQ(shownPage(), "SettingsPage") << "the key reached nothing beneath the dialog";
}

TEST_F(SocialLoginScreenTest, TheFriendsTabsFacebookDialogHasAWayOut) {
    openFriendsTab();
    tapObject(*find("FBScreenCloseButton"));
    EXPECT_FALSE(screens().isOnStack(ScreenType::FBScreen));
}

TEST_F(SocialLoginScreenTest, OnceTheLoginStartsOnlyOneDialogShowsAtATime) {
    openFriendsTab();
    tapObject(facebook().btnLogin->gameObject());
    ASSERT_TRUE(loginShown());
    EXPECT_FALSE(facebook().dialog->activeInHierarchy()) << "the Facebook dialog stepped aside";
    social->setPresenter(nullptr);  // the dialog stays; the next answer ends the login
    // Cancelling the dialog directly makes the login fail, and that failure has to arrive as an
    // InfoDialog on top, with the Facebook dialog still inactive.
    screens().screenObject(SocialLoginScreen::type)->getComponent<SocialLoginScreen>()->dialog().cancel();
    advance(1.0);
    EXPECT_FALSE(loginShown());
    ASSERT_TRUE(screens().isOnStack(ScreenType::InfoDialog));
    EXPECT_EQ(screens().topScreen()->getComponent<InfoDialog>()->title->text, "FACEBOOK LOGIN FAILED");
    EXPECT_FALSE(facebook().dialog->activeInHierarchy()) << "the result shows alone";
}

}  // namespace
}  // namespace q3d

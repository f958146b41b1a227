// Screenshots of the account screens for docs/: the simulated login dialog, the failure and
// welcome dialogs of a Facebook login from the settings page (the look-up answered by a
// backend double) and the name-change dialog refusing a short name, drawn in a real window.
// Not a test: scripts/shots runs it once per window size.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_social_shots
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/engine/Engine.h"
#include "platform/http.h"
#include "platform/sim/SocialLoginService.h"
#include "platform/sociallogin.h"
#include "scenes/SocialLoginScreen.h"
#include "shots/ShotRunner.h"
#include "storage/PlayerStateWrite.h"
#include "support/BackendDouble.h"
#include "support/HomeScene.h"
#include "ui/InfoDialog.h"
#include "ui/NameChangeScreen.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

class SocialShots : public test::HomeSceneTest {
  protected:
    static void closeInfo() {
        ScreensManager* m = ScreensManager::instance();
        if (m && m->isOnStack(ScreenType::InfoDialog))
            m->screenObject(ScreenType::InfoDialog)->getComponent<InfoDialog>()->onBtnOk();
    }
};

TEST_F(SocialShots, LoginDialogResultsAndNameChange) {
    test::BackendDouble backend;
    backend.scriptEnvelope("GetUserProfileByFBId", "[]");
    // The identity provider's login answer (a form without a request name).
    backend.script("", {R"({"user_id":"679529149266183","name":"Alice","access_token":"kst1.shots"})"});
    AppConfig c;
    c.kovaApiServerUrl = backend.baseUrl();
    c.network = "online";
    c.socialLogin.serviceUrl = backend.baseUrl();
    setConfig(c);
    http().setTransport(makeCurlTransport());
    writePlayerState().userProfile.firstName = "Guest 1766688000";

    auto& social = static_cast<sim::SocialLoginService&>(socialLogin());
    presentSocialLoginOnScreens(social);
    const auto dialog = [] {
        return &ScreensManager::instance()
                    ->screenObject(SocialLoginScreen::type)
                    ->getComponent<SocialLoginScreen>()
                    ->dialog();
    };

    const std::vector<test::Shot> script{
        {[] { test::pressNamed("TabSettings"); }, 0.8, ""},
        {[] { test::pressNamed("FacebookLoginButton"); }, 0.8, "social-login-dialog"},
        {[&dialog] { dialog()->cancel(); }, 0.8, "facebook-login-failed"},
        {[] { closeInfo(); }, 0.8, ""},
        {[] { test::pressNamed("FacebookLoginButton"); }, 0.8, ""},
        {[&dialog] { dialog()->choose("alice"); }, 0.3, "social-login-dialog-account"},
        {[&dialog] { dialog()->continueLogin(); }, 1.5, "facebook-welcome"},
        {[] { closeInfo(); }, 0.8, ""},
        {[] {
             ScreensManager::instance()->pushScreen(
                 ScreenType::NameChangeScreen,
                 NameChangeScreenData{"Enter Nickname", 3, 25, {"Enter Nickname"}, {}, ""});
         },
         0.8, "name-change"},
        {[] {
             auto* screen = ScreensManager::instance()
                                ->screenObject(ScreenType::NameChangeScreen)
                                ->getComponent<NameChangeScreen>();
             screen->inputField->setText("Al");
             screen->onBtnOkClick();
         },
         0.8, "name-change-refused"},
    };
    test::runShots(script);
    social.setPresenter(nullptr);
    setConfig(AppConfig{});
}

}  // namespace
}  // namespace q3d

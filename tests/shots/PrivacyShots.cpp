// Screenshots of the privacy page for docs/: the page under a privacy rule and outside every
// rule, each confirmation, a result, the developer test screen and the blocking screen after a
// confirmed deletion. Not a test: scripts/shots runs it once per window size.
#include "gameplay/home/DevDialogsTestScreen.h"
#include "gameplay/home/PrivacySettings.h"
#include "platform/config.h"
#include "platform/headless/FakeHttpTransport.h"
#include "platform/http.h"
#include "scenes/GameScenes.h"
#include "shots/ShotRunner.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

// Helpers for the script's steps. answer() works on whichever screen is on top, so a step that
// calls it must follow one that has left a choice dialog there.
class PrivacyShots : public test::HomeSceneTest {
  protected:
    // The choice dialog on top: its first (confirm) or second (cancel) button.
    static void answer(bool confirm) {
        ScreensManager* screens = ScreensManager::instance();
        GameObject* top = screens ? screens->topScreen() : nullptr;
        auto* dialog = top ? top->getComponent<ChoiceDialogSmallTwoBtns>() : nullptr;
        // A missing manager, screen or dialog all end here as a test failure, and the script goes
        // on with its next shot instead of crashing on a null pointer.
        if (!dialog) {
            ADD_FAILURE() << "no choice dialog on top";
            return;
        }
        if (confirm) {
            dialog->onBtn1Click();
        } else {
            dialog->onBtn2Click();
        }
    }
    // Runs Init again on the page already in the scene, so that it is set up anew after a step has
    // changed the player's country.
    void reopenPage() {
        if (auto* page = find("InfoPage")->getComponent<PrivacySettings>()) page->Init(PrivacySettingsData{});
    }
};

TEST_F(PrivacyShots, ThePageItsDialogsAndTheBlockingScreen) {
    registerGameScenes();  // the confirmed deletion restarts in the splash
    AppConfig cfg;
    cfg.kovaApiServerUrl = "http://backend.test/";
    cfg.network = "online";
    setConfig(cfg);
    auto& backend = http().useTransport<FakeHttpTransport>();
    // One answer serves every request, so the script needs no handler for each kind of privacy
    // request.
    backend.setDefaultResponse({200, R"({"status":100,"data":null})", ""});
    // The country is changed during the script: Germany for the first shots, Canada for
    // "privacy-info", then Germany again for the deletion.
    writePlayerState().userProfile.country = "Germany";
    writePlayerState().userProfile.hideMe = -100;
    writePlayerState().userProfile.adConsent = 100;

    // Each shot starts from what the one before left on screen, so every dialog is answered before
    // the next button is pressed. Request, first deletion and consent are cancelled; hiding is
    // confirmed and photographed after 1.0 s while waiting and again 2.8 s later, when the result
    // is up. The confirmed deletion comes last because it leaves the page for the blocking screen.
    const std::vector<test::Shot> script{
        {[] { test::pressNamed("TabInfo"); }, 0.8, "privacy"},
        {[] { test::pressNamed("RequestDataButton"); }, 0.8, "privacy-request"},
        {[] { answer(false); }, 0.4, ""},
        {[] { test::pressNamed("DeleteDataButton"); }, 0.8, "privacy-delete"},
        {[] { answer(false); }, 0.4, ""},
        {[] { test::pressNamed("HideDataButton"); }, 0.8, "privacy-hide"},
        {[] { answer(true); }, 1.0, "privacy-waiting"},
        {[] {}, 2.8, "privacy-hide-done"},
        {[] { answer(true); }, 0.4, ""},
        {[] { test::pressNamed("ConsentButton"); }, 0.8, "privacy-consent"},
        {[] { answer(false); }, 0.4, ""},
        {[this] {
             writePlayerState().userProfile.country = "Canada";
             reopenPage();
         },
         0.4, "privacy-info"},
        {[] {
             // The flag is set before the screen is pushed and stays on for the remaining shots;
             // it is cleared after the run.
             writeSessionState().isDeveloperUser = true;
             ScreensManager::instance()->pushScreen(ScreenType::DevDialogsTestScreen,
                                                    DevDialogsTestScreenData{});
         },
         0.8, "dev-dialogs"},
        {[] { ScreensManager::instance()->popScreen(ScreenType::DevDialogsTestScreen); }, 0.5, ""},
        {[this] {
             // The country goes back first, then the page is set up again, and only then is its
             // button pressed, so the dialog belongs to the renewed page.
             writePlayerState().userProfile.country = "Germany";
             reopenPage();
             test::pressNamed("DeleteDataButton");
         },
         0.5, ""},
        {[] { answer(true); }, 3.5, "privacy-blocked"},
    };
    test::runShots(script);
    // The developer flag, the transport and the config are shared by the whole process, so they
    // are put back for tests that run later in the same program.
    writeSessionState().isDeveloperUser = false;
    http().setTransport(makeCurlTransport());
    setConfig(AppConfig{});
}

}  // namespace
}  // namespace q3d

/*
 * Shows the simulated login's account choice as a screen on the loaded scene's stack and sends the
 * answer back through the callback carried in the screen's data. The presenter pushes the screen,
 * Init opens the dialog with the accounts, and an answer pops the screen before the callback runs.
 */
#include "scenes/SocialLoginScreen.h"

#include <utility>

#include "platform/log.h"
#include "platform/sim/SocialLoginService.h"
#include "ui/DialogParts.h"
#include "ui/ScreenBuilders.h"
#include "ui/ScreensManager.h"

namespace q3d {

GameObject& SocialLoginScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "SocialLoginScreen");
    root.addComponent<SocialLoginScreen>();
    return root;
}

void SocialLoginScreen::Init(const ScreenData& data) {
    const SocialLoginScreenData* record = expectScreenData<SocialLoginScreenData>(data);
    if (!record) return;
    dialog_.show(gameObject(), record->accounts, [done = record->done](std::optional<std::string> account) {
        // The screen goes first, so whatever the login opens next is the only dialog.
        if (ScreensManager* m = ScreensManager::instance(); m && m->isOnStack(type)) m->popScreen(type);
        if (done) done(std::move(account));
    });
}

void presentSocialLoginOnScreens(sim::SocialLoginService& login) {
    registerScreenBuilder(SocialLoginScreen::type, &SocialLoginScreen::build);
    login.setPresenter([](const std::vector<std::string>& accounts, auto done) {
        ScreensManager* m = ScreensManager::instance();
        if (m && !m->isOnStack(SocialLoginScreen::type)) {
            m->pushScreen(SocialLoginScreen::type, SocialLoginScreenData{accounts, done});
            // A push can be declined, so the stack is asked again: only a screen that is really on
            // it will answer, and otherwise the login is cancelled below.
            if (m->isOnStack(SocialLoginScreen::type)) return;
        }
        log::error("The social login's dialog cannot be shown here: the login is cancelled");
        done(std::nullopt);
    });
}

}  // namespace q3d

#pragma once
// The simulated social login's dialog as a stack screen of the scene (the reserved screen type
// `InputDialogSmall`, a small dialog with a text field): it covers the scene like every other
// dialog, the back key cancels it, the pager beneath turns no page while it is open, and only
// one shows at a time.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sim/SimLoginDialog.h"
#include "ui/IScreen.h"

namespace q3d {

namespace sim {
class SocialLoginService;
}

struct SocialLoginScreenData {
    std::vector<std::string> accounts;
    std::function<void(std::optional<std::string>)> done;  // the account chosen, or nullopt
};

class SocialLoginScreen : public Component, public IScreen {
  public:
    static constexpr ScreenType type = ScreenType::InputDialogSmall;
    static GameObject& build(GameObject& parent);

    ScreenType screenType() const override { return type; }
    void Init(const ScreenData& data) override;
    void OnBtnBack() override { dialog_.cancel(); }
    // Popped from elsewhere, or gone with its scene: the login hears a cancel.
    void CleanUp() override { dialog_.cancel(); }
    void onDestroy() override { dialog_.cancel(); }

    sim::SimLoginDialog& dialog() { return dialog_; }

  private:
    sim::SimLoginDialog dialog_;
};

// Registers the screen's builder and makes it the way `login` shows its dialog: pushed on the
// loaded scene's screen stack. Where no scene can show it (no manager, stack locked, one open
// already) the login is cancelled, with a log line.
void presentSocialLoginOnScreens(sim::SocialLoginService& login);

}  // namespace q3d

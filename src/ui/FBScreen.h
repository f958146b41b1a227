#pragma once
// The Facebook screen: runs a login or a logout for the settings page, the log-in pop-up and
// the leaderboard. While the account flow works the loader shows; a login ends in the
// welcome or the failure dialog, a logout simply closes. Dismissing the loader closes the
// screen at once, and a result arriving after that shows nothing. `onPop` always hears false.
//
//   showFacebookScreen(FBAction::Login, [](bool) { refreshPage(); });
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/IScreen.h"

namespace q3d {

enum class FBAction { Login = 0, Logout = 1, LoginDialog = 2, LoginDialogLD = 3 };

struct FBScreenData {
    std::string title;
    std::string message;
    FBAction fbAction = FBAction::Login;
    std::function<void(bool)> onPop;
};

// Pushes the Facebook screen on the scene's stack (logged when the scene has none).
void showFacebookScreen(FBAction action, std::function<void(bool)> onPop, const std::string& title = "",
                        const std::string& message = "");

class FBScreen : public Component, public IScreen {
  public:
    static constexpr double LogoutCloseSeconds = 2.0;

    static GameObject& build(GameObject& parent);

    Handle<Text> titleText;
    Handle<Text> msgText;
    Handle<GameObject> msgTextRect;
    Handle<Button> btnLogin;
    Handle<GameObject> dialog;  // the card; hidden while a login or logout runs without texts
    Event<bool> OnPop;
    bool waitingForResponse = false;

    ScreenType screenType() const override { return ScreenType::FBScreen; }
    void Init(const ScreenData& data) override;
    void CleanUp() override { OnPop.clear(); }
    void OnBtnBack() override { pop(); }
    void onBtnLoginClick() { doFacebookLogin(); }

    void onDestroy() override { OnPop.clear(); }

  private:
    void useLongTextLayout();
    void doFacebookLogin();
    void doFacebookLogout();
    void pushLoader();
    void onLoginResult(int status);
    Task closeAfterLogout();
    void pop();
};

}  // namespace q3d

#pragma once
// A developer's test screen, reached from the settings page's developer panel: opens the
// advertising and pop-up dialogs on demand and wipes the local preferences. Nothing in it
// changes the rules of the game. A screen this build or scene does not have is announced in
// an information dialog instead of being pushed.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"

namespace q3d {

class Text;

struct DevDialogsTestScreenData {
    Callback onPop;
};

class DevDialogsTestScreen : public Component, public IScreen {
  public:
    static GameObject& build(GameObject& parent);
    // Makes the screen known to every scene's screen stack that lists it.
    static void registerScreen();

    Event<> OnPop;
    Handle<Text> coinsText;

    ScreenType screenType() const override { return ScreenType::DevDialogsTestScreen; }
    void Init(const ScreenData& data) override;
    void OnBtnBack() override;
    void CleanUp() override { OnPop.clear(); }

    void OnBtnAdBreak();
    void OnBtnloader();
    void OnBtnGDPR();
    void OnBtnRateUs();
    void OnBtnShareWithFriends();
    void OnBtnFBLogin();
    void OnBtnDeleteAllPrefs();

  private:
    static void pushPopUp(const char* type);
};

}  // namespace q3d

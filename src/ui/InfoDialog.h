#pragma once
// The information dialog: a title, a text anchored where the caller asks, and an OK button.
// OK and the back key both close it and run the caller's onPop.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/IScreen.h"

namespace q3d {

struct InfoData {
    std::string title;
    std::string infoText;
    bool showOppsImage = false;  // carried for callers; this dialog shows no picture
    TextAnchor textAlignment = TextAnchor::MiddleCenter;
    Callback onPop;
};

// Pushes the information dialog on the scene's screen stack (logged when the scene has none).
void showInfo(const std::string& title, const std::string& text, TextAnchor anchor = TextAnchor::MiddleCenter,
              Callback onPop = {});

class InfoDialog : public Component, public IScreen {
  public:
    static GameObject& build(GameObject& parent);

    Handle<Text> title;  // may be absent in a variant
    Handle<Text> infoText;
    Handle<GameObject> dialog;  // the card, fitted to the screen like every dialog
    Event<> OnPop;

    ScreenType screenType() const override { return ScreenType::InfoDialog; }
    void Init(const ScreenData& data) override;
    void onBtnOk();
    void OnBtnBack() override { onBtnOk(); }
    void CleanUp() override { OnPop.clear(); }
};

}  // namespace q3d

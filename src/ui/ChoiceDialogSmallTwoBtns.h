#pragma once
// The choice dialog: a title, a message and up to two buttons, each with its own callback.
// A button's callback runs before the dialog pops, so a callback that opens another screen
// puts it above the dialog, and the pop then takes the dialog from under it. The back key
// closes the dialog and runs onPop, never a button's callback.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/IScreen.h"

namespace q3d {

enum class ButtonColor { Green = 0, Red = 1, Facebook = 2 };

// A button that knows its caption (Button::label).
using ExButton = Button;

struct ChoiceDialogSmallTwoBtnsData {
    std::string title;
    std::string message;
    std::vector<std::string> buttonTexts;  // one entry per button, from the left
    std::vector<ButtonColor> buttonColors;
    std::vector<Callback> buttonCallbacks;
    Callback onPop;
};

class ChoiceDialogSmallTwoBtns : public Component, public IScreen {
  public:
    static GameObject& build(GameObject& parent);

    Handle<Text> titleText;  // may be absent
    Handle<Text> msgText;
    Handle<Text> refMsgText;  // invisible copy of the message that sizes the card to the text
    std::vector<Handle<ExButton>> buttons;
    std::vector<Event<>> ClickEvents;
    Event<> OnPop;
    Handle<GameObject> dialog;
    glm::vec3 targetScale{1.0f};

    void awake() override;
    ScreenType screenType() const override { return ScreenType::ChoiceDialogSmallTwoBtns; }
    void Init(const ScreenData& data) override;
    void onBtn1Click() { onBtnClick(0); }
    void onBtn2Click() { onBtnClick(1); }
    void OnBtnBack() override;
    void CleanUp() override;
    void setDialogSize();

  private:
    void onBtnClick(std::size_t index);
    void placeButtons(std::size_t shown);
    void fitCardToMessage();
};

}  // namespace q3d

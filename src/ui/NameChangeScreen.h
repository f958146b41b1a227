#pragma once
// The name-change dialog: the player types the name others see on the leaderboards. The name
// is trimmed and its inner runs of blanks made one space, then checked against the caller's
// limits (every character counts; never more than PlayerName::maxChars, which also caps the
// field) and refused names; a good one becomes the profile's firstName, saved and uploaded at
// once. A name the backend refuses is told to the player and the old one kept.
//
//   ScreensManager::instance()->pushScreen(ScreenType::NameChangeScreen,
//       NameChangeScreenData{.placeHolder = "Enter Nickname", .minCharLimit = PlayerName::minChars, ...
//                            .invalidVals = {"Enter Nickname"}});
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "ui/IScreen.h"

namespace q3d {

struct NameChangeScreenData {
    std::string placeHolder;
    int minCharLimit = 0;
    int maxCharLimit = 0;
    std::vector<std::string> invalidVals;
    std::function<void(const std::string&)> onSave;  // kept for callers; a saved name does not call it
    std::string inputFieldText;                      // "" leaves the field as it is
};

class NameChangeScreen : public Component, public IScreen {
  public:
    static constexpr float WiggleX = -30.0f;
    static constexpr float WiggleSeconds = 0.5f;

    static GameObject& build(GameObject& parent);

    Handle<GameObject> dialogBox;  // the input's box, wiggled at a refused name
    Handle<InputField> inputField;
    Handle<Text> placeHolderText;
    Handle<Text> errorText;
    Handle<GameObject> dialog;  // the card, fitted and grown open
    int minChLimit = 0;
    int maxChlimit = 0;
    std::vector<std::string> invalidValues;
    std::string minErrorMsg;
    std::string maxErrorMsg;
    Event<const std::string&> OnSave;
    glm::vec3 targetScale{1.0f};

    ScreenType screenType() const override { return ScreenType::NameChangeScreen; }
    void Init(const ScreenData& data) override;
    void CleanUp() override;
    void OnBtnBack() override { onBtnCancelClick(); }
    void onBtnOkClick();
    void onBtnCancelClick();
    void onInputFieldValueChange(const std::string& text);
    void onInputFieldEndEdit(const std::string& /*text*/) {}

    void onDestroy() override { CleanUp(); }

  private:
    void refuse(const std::string& message);
};

}  // namespace q3d

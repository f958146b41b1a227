/*
 * Puts the name-change dialog together and judges the name typed into it. The widgets are made
 * once by build, which keeps handles to them; each push then runs Init, which loads the limits,
 * refused names and messages that the OK handler reads, so a click is only meaningful after Init.
 * A refused name keeps the dialog open with an error and a wiggle, while a good one goes to
 * AppManager and the dialog pops itself. CleanUp empties the field, the error and the listeners
 * for the next push.
 */
#include "ui/NameChangeScreen.h"

#include <algorithm>
#include <cstddef>

#include "app/AppManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "protocol/PlayerName.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

// Replaces only the first "xxx"; a text without it comes back unchanged. With limit 3, "at least
// xxx letters" becomes "at least 3 letters".
std::string withLimit(std::string text, int limit) {
    const std::size_t at = text.find("xxx");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(limit));
    return text;
}

void popNameChange() {
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::NameChangeScreen);
}

// Needs nothing from the name dialog, which onBtnOkClick pops right after handing this function
// over.
void showNameRefused() {
    if (ScreensManager* m = ScreensManager::instance()) {
        m->pushScreen(ScreenType::InfoDialog, InfoData{.title = Texts::TitlesTexts::nameChangeTitle,
                                                       .infoText = Texts::inputDlgRefusedErrorMsg,
                                                       .showOppsImage = true,
                                                       .textAlignment = TextAnchor::MiddleCenter,
                                                       .onPop = {}});
    }
}

}  // namespace

GameObject& NameChangeScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "NameChangeScreen");
    NameChangeScreen& screen = root.addComponent<NameChangeScreen>();
    Handle<Text> title;
    GameObject& card = dialogCard(root, {900.0f, 760.0f}, title);
    title->text = Texts::TitlesTexts::nameChangeTitle;
    screen.dialog = Handle<GameObject>(&card);

    GameObject& box = ui::element(card, "DialogBox", ui::at(0, 90, 780, 130));
    screen.dialogBox = Handle<GameObject>(&box);
    InputField& field = ui::inputField(box, ui::fill(), "", 0, 52.0f);
    screen.inputField = Handle<InputField>(&field);
    screen.placeHolderText = field.placeholder;
    Text& error =
        ui::label(card, "", 40.0f, TextAnchor::MiddleCenter, ui::at(0, -30, 780, 80), ui::colors::red);
    screen.errorText = Handle<Text>(&error);

    // The callbacks hold a handle and test it, so an event that arrives after the screen is
    // destroyed does nothing.
    Handle<NameChangeScreen> self(&screen);
    field.onValueChanged.subscribe([self](const std::string& text) {
        if (self) self->onInputFieldValueChange(text);
    });
    field.onEndEdit.subscribe([self](const std::string& text) {
        if (self) self->onInputFieldEndEdit(text);
    });
    ui::button(
        card, Texts::ButtonsTexts::ok,
        [self] {
            if (self) self->onBtnOkClick();
        },
        ui::corner(TextAnchor::LowerRight, {-60, 50}, {370, dialogStyle::buttonHeight}));
    ui::ButtonStyle cancelStyle{};
    cancelStyle.color = ui::colors::red;
    ui::button(
        card, Texts::ButtonsTexts::cancel,
        [self] {
            if (self) self->onBtnCancelClick();
        },
        ui::corner(TextAnchor::LowerLeft, {60, 50}, {370, dialogStyle::buttonHeight}), cancelStyle);
    return root;
}

void NameChangeScreen::Init(const ScreenData& data) {
    const NameChangeScreenData* record = expectScreenData<NameChangeScreenData>(data);
    if (!record) return;
    if (inputField && !record->inputFieldText.empty()) inputField->setText(record->inputFieldText);
    ui::setText(errorText, "");
    ui::setText(placeHolderText, record->placeHolder);
    // No caller may allow more than the backend keeps.
    minChLimit = record->minCharLimit;
    // The clamped value also feeds the error text below, so the limit the player reads is the one
    // onBtnOkClick enforces.
    maxChlimit = std::min(record->maxCharLimit, static_cast<int>(PlayerName::maxChars));
    if (inputField) inputField->characterLimit = std::max(maxChlimit, 0);
    invalidValues = record->invalidVals;
    // Cleared first, so pushing the same screen again does not pile up listeners.
    OnSave.clear();
    if (record->onSave) OnSave.subscribe(record->onSave);
    minErrorMsg = withLimit(Texts::inputDlgMinSizeErrorMsg, minChLimit);
    maxErrorMsg = withLimit(Texts::inputDlgMaxSizeErrorMsg, maxChlimit);
    fitDialogToScreen(dialog.get());
    if (dialog)
        targetScale =
            playDialogOpening(gameObject(), *dialog, {0.464f, Ease::OutBack, 1.70158f, 0.35f, 0.0f});
}

void NameChangeScreen::onInputFieldValueChange(const std::string& /*text*/) {
    if (errorText && !errorText->text.empty()) errorText->text.clear();
}

// Tests run in order: too short, too long, refused name; the first that fails ends the click. With
// limits 3 and 12, "  Al  " is trimmed to "Al", its length 2 is below 3, and minErrorMsg shows. A
// missing field counts as empty text.
void NameChangeScreen::onBtnOkClick() {
    playClickSound();
    // What is stored and counted is the name as others will read it.
    const std::string name = PlayerName::normalized(inputField ? inputField->text() : std::string());
    const std::size_t n = PlayerName::length(name);
    // Raised to 0 before the cast: a limit of -1 would turn into a huge unsigned number and refuse
    // every name.
    if (n < static_cast<std::size_t>(std::max(minChLimit, 0))) {
        refuse(minErrorMsg);
        return;
    }
    if (n > static_cast<std::size_t>(std::max(maxChlimit, 0))) {
        refuse(maxErrorMsg);
        return;
    }
    // An exact comparison with the normalized name, so an entry must be written in its normalized
    // form to match.
    if (std::find(invalidValues.begin(), invalidValues.end(), name) != invalidValues.end()) {
        refuse(Texts::inputDlgInvalidErrorMsg);
        return;
    }
    AppManager::instance().changeFirstName(name, showNameRefused);
    popNameChange();
}

void NameChangeScreen::refuse(const std::string& message) {
    ui::setText(errorText, message);
    if (GameObject* box = dialogBox.get()) {
        // A wiggle may still be running from the last refusal. It is stopped and x set back to 0,
        // where build placed the box; otherwise the new punch would start from a shifted place and
        // the box could drift sideways.
        engine().tweens().kill(*box);
        box->setLocalPosition({0.0f, box->localPosition().y, box->localPosition().z});
        engine().tweens().punchPosition(*box, {WiggleX, 0.0f, 0.0f}, WiggleSeconds);
    }
}

void NameChangeScreen::onBtnCancelClick() {
    playClickSound();
    popNameChange();
}

// Runs after a pop and again from onDestroy, so it has to bear being called twice and with the
// field already gone.
void NameChangeScreen::CleanUp() {
    if (inputField) inputField->setText("");
    ui::setText(errorText, "");
    OnSave.clear();
}

}  // namespace q3d

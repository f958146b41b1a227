/*
 * Lets the player edit their name and saves it to the profile if it passes the checks. Init loads
 * the limits, the refused names and the texts from the record, then opens the card. OK tests the
 * length and then the refused names; the first failure shows its message and shakes the box,
 * leaving the screen open. A name that passes is written to a copy of the profile and handed to
 * AppManager before the screen pops. Typing clears an error, and CleanUp empties the field for the
 * next use.
 */
#include "ui/NameChangeScreen.h"

#include <algorithm>
#include <cstddef>

#include "app/AppManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"
#include "storage/Globals.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

// Characters, not bytes: a name in any script counts what the player sees.
std::size_t lengthWithoutSpaces(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are skipped.
        // "Zoë K" has six bytes: the second byte of ë and the space do not count, which gives 4.
        if (c != ' ' && (byte & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::string withLimit(std::string text, int limit) {
    const std::size_t at = text.find("xxx");
    // Only the first "xxx" is replaced; a text without one comes back unchanged.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(limit));
    return text;
}

void popNameChange() {
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::NameChangeScreen);
}

}  // namespace

GameObject& NameChangeScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "NameChangeScreen");
    NameChangeScreen& screen = root.addComponent<NameChangeScreen>();
    // The title is fixed at build time, so its handle is not kept in the screen.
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
    // An empty preset leaves the field as it is, so the placeholder can show after CleanUp has
    // emptied it.
    if (inputField && !record->inputFieldText.empty()) inputField->setText(record->inputFieldText);
    ui::setText(errorText, "");
    ui::setText(placeHolderText, record->placeHolder);
    minChLimit = record->minCharLimit;
    maxChlimit = record->maxCharLimit;
    invalidValues = record->invalidVals;
    OnSave.clear();
    if (record->onSave) OnSave.subscribe(record->onSave);
    // Built after the limits are stored, so the messages quote the same numbers the OK check uses.
    minErrorMsg = withLimit(Texts::inputDlgMinSizeErrorMsg, minChLimit);
    maxErrorMsg = withLimit(Texts::inputDlgMaxSizeErrorMsg, maxChlimit);
    // The fitted scale is what the opening grows to, so this comes first.
    fitDialogToScreen(dialog.get());
    if (dialog)
        targetScale =
            playDialogOpening(gameObject(), *dialog, {0.464f, Ease::OutBack, 1.70158f, 0.35f, 0.0f});
}

void NameChangeScreen::onInputFieldValueChange(const std::string& /*text*/) {
    if (errorText && !errorText->text.empty()) errorText->text.clear();
}

void NameChangeScreen::onBtnOkClick() {
    playClickSound();
    // Without an input field the name counts as empty and goes through the same checks.
    const std::string name = inputField ? inputField->text() : std::string();
    const std::size_t n = lengthWithoutSpaces(name);
    // A negative limit is raised to 0 before the cast, as -1 would become a huge unsigned number
    // and refuse any name.
    if (n < static_cast<std::size_t>(std::max(minChLimit, 0))) {
        refuse(minErrorMsg);
        return;
    }
    // Here a limit of 0 or less refuses any name with a character other than a space.
    if (n > static_cast<std::size_t>(std::max(maxChlimit, 0))) {
        refuse(maxErrorMsg);
        return;
    }
    // Matches the whole name exactly, capitals and spaces included, unlike the length, which
    // leaves spaces out.
    if (std::find(invalidValues.begin(), invalidValues.end(), name) != invalidValues.end()) {
        refuse(Texts::inputDlgInvalidErrorMsg);
        return;
    }
    // Working on a copy keeps the other profile fields and leaves the global profile untouched
    // until the update call.
    UserProfile profile = globals().userProfile;
    profile.firstName = name;
    AppManager::instance().updateUserProfile(profile, true);
    popNameChange();
}

void NameChangeScreen::refuse(const std::string& message) {
    ui::setText(errorText, message);
    if (GameObject* box = dialogBox.get()) {
        // A second refusal may arrive while the box is still shaking. Stopping the shake and
        // putting x back to 0 makes the new one start from the centre, so the offsets do not add
        // up.
        engine().tweens().kill(*box);
        box->setLocalPosition({0.0f, box->localPosition().y, box->localPosition().z});
        engine().tweens().punchPosition(*box, {WiggleX, 0.0f, 0.0f}, WiggleSeconds);
    }
}

void NameChangeScreen::onBtnCancelClick() {
    playClickSound();
    // Leaves without touching the profile; the typed text is dropped in CleanUp.
    popNameChange();
}

void NameChangeScreen::CleanUp() {
    // Needed because Init does not overwrite the field when its preset is empty, so old text would
    // reappear.
    if (inputField) inputField->setText("");
    ui::setText(errorText, "");
    OnSave.clear();
}

}  // namespace q3d

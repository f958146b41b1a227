/*
 * Shows a message with an OK button and runs a callback when it is closed. showInfo packs its
 * arguments into an InfoData record and pushes the screen; Init unpacks that record into the card
 * that build made. OK and back share onBtnOk, so the callback runs the same way for both.
 */
#include "ui/InfoDialog.h"

#include <utility>

#include "platform/log.h"
#include "platform/ui.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"
#include "ui/Texts.h"

namespace q3d {

void showInfo(const std::string& title, const std::string& text, TextAnchor anchor, Callback onPop) {
    ScreensManager* m = ScreensManager::instance();
    if (!m) {
        log::error("No screen manager for the information dialog: " + title);
        return;
    }
    m->pushScreen(ScreenType::InfoDialog, InfoData{.title = title,
                                                   .infoText = text,
                                                   .showOppsImage = false,
                                                   .textAlignment = anchor,
                                                   .onPop = std::move(onPop)});
}

GameObject& InfoDialog::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "InfoDialog");
    InfoDialog& dialog = root.addComponent<InfoDialog>();
    GameObject& card = dialogCard(root, {900.0f, 860.0f}, dialog.title);
    dialog.dialog = Handle<GameObject>(&card);
    Image& box = ui::panel(card, ui::fill(60.0f, 230.0f, 60.0f, 210.0f), ui::colors::cardShade, 36.0f);
    box.raycastTarget = false;
    Text& text =
        ui::label(box.gameObject(), "", dialogStyle::bodySize, TextAnchor::MiddleCenter, ui::fill(30.0f));
    // Text shrinks from the body size down to 28 to fit the box.
    text.bestFit = true;
    text.minSize = 28.0f;
    text.maxSize = dialogStyle::bodySize;
    dialog.infoText = Handle<Text>(&text);
    Handle<InfoDialog> self(&dialog);
    ui::button(
        card, Texts::ButtonsTexts::ok,
        [self] {
            if (self) self->onBtnOk();
        },
        ui::corner(TextAnchor::LowerCenter, {0, 50}, {440, dialogStyle::buttonHeight}));
    return root;
}

void InfoDialog::Init(const ScreenData& data) {
    const InfoData* record = expectScreenData<InfoData>(data);
    // A record of the wrong type leaves the previous texts and callback as they were.
    if (!record) return;
    if (title) title->text = record->title;
    if (infoText) {
        infoText->text = record->infoText;
        infoText->alignment = record->textAlignment;
    }
    // Drops the previous caller's callback, so a reused dialog runs just the current one.
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);
    fitDialogToScreen(dialog.get());
}

void InfoDialog::onBtnOk() {
    playClickSound();
    // Must come before the pop, because the CleanUp that follows a pop clears the event. The
    // callback may itself pop another screen, as the Facebook screen does, so the dialog is then
    // popped by type and not as whatever is on top.
    OnPop.invoke();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::InfoDialog);
}

}  // namespace q3d

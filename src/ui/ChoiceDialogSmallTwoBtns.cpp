/*
 * Shows a message card with up to two buttons and turns a click into a callback followed by a pop.
 * build creates the card and both buttons without content; Init fills them from the screen data,
 * subscribes the callbacks, sizes the card to the text and starts the opening. Position ties
 * everything together: entry i of buttons, ClickEvents and the record's three lists belongs to the
 * same button. CleanUp drops the subscriptions.
 */
#include "ui/ChoiceDialogSmallTwoBtns.h"

#include <algorithm>

#include "platform/ui.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

constexpr float kCardWidth = 900.0f;
constexpr float kCardChrome = 560.0f;  // title band, margins and the button row around the message
constexpr float kMessageMin = 160.0f;
constexpr float kMessageMax = 900.0f;

Place leftButtonPlace() {
    return ui::corner(TextAnchor::LowerLeft, {60, 50}, {370, dialogStyle::buttonHeight});
}
Place rightButtonPlace() {
    return ui::corner(TextAnchor::LowerRight, {-60, 50}, {370, dialogStyle::buttonHeight});
}
Place loneButtonPlace() {
    return ui::corner(TextAnchor::LowerCenter, {0, 50}, {440, dialogStyle::buttonHeight});
}

}  // namespace

GameObject& ChoiceDialogSmallTwoBtns::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "ChoiceDialogSmallTwoBtns");
    // Fields first: awake (run by addComponent on an active object) prepares the click slots.
    root.setActive(false);
    ChoiceDialogSmallTwoBtns& dialog = root.addComponent<ChoiceDialogSmallTwoBtns>();
    GameObject& card = dialogCard(root, {kCardWidth, kCardChrome + 300.0f}, dialog.titleText);
    dialog.dialog = Handle<GameObject>(&card);

    const Place messagePlace = ui::fill(70.0f, 250.0f, 70.0f, 220.0f);
    Text& msg = ui::label(card, "", dialogStyle::bodySize, TextAnchor::MiddleCenter, messagePlace);
    dialog.msgText = Handle<Text>(&msg);
    // Measured at a width of 760 (the card's 900 less 140), because line wrapping decides the
    // height.
    Text& ref = ui::label(card, "", dialogStyle::bodySize, TextAnchor::UpperCenter,
                          ui::at(0, 0, kCardWidth - 140.0f, kMessageMax));
    ref.color = ui::colors::clear;
    dialog.refMsgText = Handle<Text>(&ref);

    Handle<ChoiceDialogSmallTwoBtns> self(&dialog);
    const ui::ButtonStyle left{};
    ui::ButtonStyle right{};
    right.color = ui::colors::red;
    ExButton& b1 = ui::button(
        card, "Ok",
        [self] {
            if (self) self->onBtn1Click();
        },
        leftButtonPlace(), left);
    ExButton& b2 = ui::button(
        card, "Cancel",
        [self] {
            if (self) self->onBtn2Click();
        },
        rightButtonPlace(), right);
    dialog.buttons = {Handle<ExButton>(&b1), Handle<ExButton>(&b2)};
    root.setActive(true);
    return root;
}

void ChoiceDialogSmallTwoBtns::awake() {
    if (titleText) titleText->text.clear();
    if (msgText) msgText->text.clear();
    // One slot per button. Init indexes ClickEvents by button position without a check, so buttons
    // must be filled before this runs.
    ClickEvents = std::vector<Event<>>(buttons.size());
}

void ChoiceDialogSmallTwoBtns::Init(const ScreenData& data) {
    // Every button starts hidden, so one left from an earlier use cannot show when this record has
    // fewer, or when the data is of another type and Init returns early.
    for (const Handle<ExButton>& b : buttons) {
        if (b) b->gameObject().setActive(false);
    }
    const ChoiceDialogSmallTwoBtnsData* record = expectScreenData<ChoiceDialogSmallTwoBtnsData>(data);
    if (!record) return;
    if (titleText) titleText->text = record->title;
    if (msgText) msgText->text = record->message;
    if (refMsgText) refMsgText->text = record->message;
    // Clearing first keeps an earlier caller's callback from running along with the new one.
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);

    const std::size_t count = record->buttonTexts.size();
    if (count > buttons.size()) {
        log::error("The Choice Dialog does not have enough buttons");
        return;
    }
    // The three lists are read with one index. Unequal lengths leave the buttons hidden, but the
    // card still opens with its message.
    if (record->buttonColors.size() != count || record->buttonCallbacks.size() != count) {
        log::error("The Length of buttons[], buttonColors[] and buttonCallbacks[] should be the same");
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            ExButton* b = buttons[i].get();
            if (!b) continue;
            b->gameObject().setActive(true);
            if (Text* label = b->label.get()) label->text = record->buttonTexts[i];
            ClickEvents[i].clear();
            // Without a callback the slot stays empty, and the click just closes the dialog.
            if (record->buttonCallbacks[i]) ClickEvents[i].subscribe(record->buttonCallbacks[i]);
        }
        placeButtons(count);
    }
    // The card gets its height first, so the screen fit and the opening work on the final size.
    fitCardToMessage();
    setDialogSize();
    if (dialog)
        targetScale = playDialogOpening(gameObject(), *dialog, {0.464f, Ease::OutBack, 1.70158f, 0.3f, 0.0f});
}

// A lone button sits in the middle of the card, a pair side by side.
void ChoiceDialogSmallTwoBtns::placeButtons(std::size_t shown) {
    if (buttons.empty() || !buttons[0]) return;
    // Only the first button moves, as a lone button is always the first; the second keeps its
    // right-hand place from build. A pair moves the first back to the left, since an earlier use
    // may have centred it.
    rectTransformOf(buttons[0]->gameObject()).place(shown == 1 ? loneButtonPlace() : leftButtonPlace());
}

// Grows or shrinks the card's height so the message fits with its margins.
void ChoiceDialogSmallTwoBtns::fitCardToMessage() {
    if (!dialog || !refMsgText) return;
    // A text height of 300 gives a card of 860 (560 + 300); 40 is raised to 160 and gives 720, and
    // 1000 is cut to 900 and gives 1460.
    const float textHeight = std::clamp(refMsgText->preferredHeight(), kMessageMin, kMessageMax);
    rectTransformOf(*dialog).setSize({kCardWidth, kCardChrome + textHeight});
}

void ChoiceDialogSmallTwoBtns::setDialogSize() { fitDialogToScreen(dialog.get()); }

void ChoiceDialogSmallTwoBtns::onBtnClick(std::size_t index) {
    playClickSound();
    if (index < ClickEvents.size()) ClickEvents[index].invoke();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::ChoiceDialogSmallTwoBtns);
}

void ChoiceDialogSmallTwoBtns::OnBtnBack() {
    playClickSound();
    // Runs before the pop, while the subscription is still there; CleanUp clears it.
    OnPop.invoke();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::ChoiceDialogSmallTwoBtns);
}

void ChoiceDialogSmallTwoBtns::CleanUp() {
    for (Event<>& e : ClickEvents) e.clear();
    OnPop.clear();
}

}  // namespace q3d

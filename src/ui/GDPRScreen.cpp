/*
 * Shows a scrollable privacy text with two link buttons and an accept button. Building measures
 * the text once to size the scrolling area. Init then subscribes the caller's callback, fits the
 * card, starts its opening and schedules a scroll to the top. Accepting fires acceptEvent and
 * leaves the screen in place for the subscriber to deal with.
 */
#include "ui/GDPRScreen.h"

#include "platform/config.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/PrivacyNoticeText.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

constexpr float kNoticeWidth = 960.0f;
// Used twice, in the text width and as the rows' right padding, so the two stay in step. The width
// comes to 960 - 100 - 48 - 36 = 776.
constexpr float kScrollbarGap = 36.0f;
// The card less its side margins, the list's inset and the scroll bar's lane.
constexpr float kTextWidth = kNoticeWidth - 2 * 50.0f - 2 * 24.0f - kScrollbarGap;

}  // namespace

GameObject& GDPRScreen::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "GDPRScreen");
    GDPRScreen& notice = root.addComponent<GDPRScreen>();
    GameObject& card = dialogCard(root, {kNoticeWidth, 1640.0f}, notice.titleText);
    notice.dialog = Handle<GameObject>(&card);
    notice.titleText->text = PrivacyNoticeText::title;

    Image& box = ui::panel(card, ui::fill(50.0f, 400.0f, 50.0f, 210.0f), ui::colors::cardShade, 36.0f);
    ScrollRect& list = ui::scrollList(box.gameObject(), ui::fill(24.0f), 0.0f);
    GameObject& content = list.content->gameObject();
    if (auto* rows = content.getComponent<LayoutGroup>()) rows->paddingRight = kScrollbarGap;
    // The height of 100 is provisional and is replaced once the text has been measured.
    Text& body = ui::label(content, PrivacyNoticeText::body(config().supportEmail), 40.0f,
                           TextAnchor::UpperLeft, ui::at(0, 0, kTextWidth, 100.0f));
    // Set before preferredHeight is read, since the spacing changes how tall the lines are
    // together.
    body.lineSpacing = 1.12f;
    // The list scrolls over the text's full height, so the text is as tall as its lines.
    rectTransformOf(body.gameObject()).setSize({kTextWidth, body.preferredHeight() + 24.0f});
    notice.msgText = Handle<Text>(&body);
    notice.scrollView = Handle<ScrollRect>(&list);
    notice.scroll = list.verticalScrollbar;

    Handle<GDPRScreen> self(&notice);
    ui::ButtonStyle link{};
    link.color = ui::colors::blue;
    link.fontSize = 38.0f;
    // Two 415 wide buttons with 50 margins leave a gap of 30 on the 960 wide card.
    ui::button(
        card, PrivacyNoticeText::privacyPolicyButton,
        [self] {
            if (self) self->onBtnPrivatePolicyClick();
        },
        ui::corner(TextAnchor::LowerLeft, {50, 230}, {415, 120}), link);
    ui::button(
        card, PrivacyNoticeText::termsButton,
        [self] {
            if (self) self->onBtnTermsClick();
        },
        ui::corner(TextAnchor::LowerRight, {-50, 230}, {415, 120}), link);
    ui::button(
        card, PrivacyNoticeText::acceptButton,
        [self] {
            if (self) self->onBtnAcceptClick();
        },
        ui::corner(TextAnchor::LowerCenter, {0, 55}, {560, dialogStyle::buttonHeight}));
    return root;
}

void GDPRScreen::Init(const ScreenData& data) {
    const GDPRScreenData* record = expectScreenData<GDPRScreenData>(data);
    if (!record) return;
    acceptEvent.clear();
    if (record->acceptBtnCallback) acceptEvent.subscribe(record->acceptBtnCallback);
    // Must precede the opening, which takes the panel's current scale as its target.
    setDialogSize();
    if (dialog)
        targetScale = playDialogOpening(gameObject(), *dialog, {0.6f, Ease::OutElastic, 0.1f, 0.5f, 0.1f});
    // The scroll is moved shortly after the opening starts rather than during Init.
    startSequence(scrollToTopAfter(0.15));
}

void GDPRScreen::setDialogSize() { fitDialogToScreen(dialog.get()); }

Task GDPRScreen::scrollToTopAfter(double seconds) {
    co_await waitSeconds(seconds);
    // The list may be gone after the wait, so its handle is resolved only now.
    if (ScrollRect* list = scrollView.get()) list->setVerticalNormalizedPosition(1.0f);
}

// The address is taken by value: the coroutine keeps its own copy across the wait, where a
// reference could dangle.
Task GDPRScreen::openAfter(double seconds, std::string url) {
    co_await waitSeconds(seconds);
    device().openURL(url);
}

void GDPRScreen::onBtnPrivatePolicyClick() {
    playClickSound();
    // The short delay comes between the click sound and leaving for the page.
    startSequence(openAfter(0.2, config().privacyPolicyUrl));
}

void GDPRScreen::onBtnTermsClick() {
    playClickSound();
    startSequence(openAfter(0.2, config().termsUrl));
}

void GDPRScreen::onBtnAcceptClick() {
    playClickSound();
    acceptEvent.invoke();
}

}  // namespace q3d

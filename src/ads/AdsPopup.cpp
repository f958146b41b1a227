/*
 * Runs a single pop-up whose look and actions depend on PopUpType. build() creates the parts for
 * all types once, and Init() switches on those the current record needs. OK notifies AppManager
 * and, after a short delay, leads to the log-in, the share or the store page. A share may go on to
 * a claim button, governed by isRewardPending and giveReward, before the pop-up closes. The
 * closing paths meet in pop(), which tells the listeners and removes the screen.
 */
#include "ads/AdsPopup.h"

#include <fmt/format.h>

#include "ads/SharePicture.h"
#include "app/AppManager.h"
#include "app/SessionOperations.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/prefs.h"
#include "storage/PreferenceKeys.h"
#include "storage/RewardTypes.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/InfoDialog.h"
#include "ui/RateUsManager.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

// The three pictures the icon slot can show, drawn from shapes (no outside artwork).
GameObject& gameIconPicture(GameObject& parent) {
    GameObject& o = ui::element(parent, "GameIcon", ui::at(0, 0, 260, 260));
    ui::panel(o, ui::fill(), ui::colors::purple, 60.0f);
    ui::circle(o, ui::at(0, 0, 150, 150), ui::colors::gold);
    ui::bold(ui::label(o, "Q", 110.0f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::purple));
    return o;
}

GameObject& rateIconPicture(GameObject& parent) {
    GameObject& o = ui::element(parent, "RateUs", ui::at(0, 0, 520, 150));
    // Five stars 100 apart, centred on the slot: x runs -200, -100, 0, 100, 200. At 96 wide they
    // leave a gap of 4.
    for (int i = 0; i < 5; ++i)
        ui::icon(o, "★", ui::at(-200.0f + 100.0f * static_cast<float>(i), 0, 96, 96), ui::colors::gold);
    return o;
}

GameObject& sharePictureImage(GameObject& parent) {
    GameObject& o = ui::element(parent, "SharePicture", ui::at(0, 0, 300, 300));
    ui::panel(o, ui::fill(), ui::colors::orange, 40.0f);
    ui::ring(o, ui::at(0, 0, 220, 220), ui::colors::white, 16.0f);
    ui::icon(o, "♥", ui::at(0, 0, 110, 110), ui::colors::white);
    return o;
}

}  // namespace

GameObject& AdsPopup::build(GameObject& parent) {
    GameObject& root = screenRoot(parent, "AdsPopup");
    AdsPopup& popup = root.addComponent<AdsPopup>();
    GameObject& card = dialogCard(root, {900.0f, 1100.0f}, popup.titleText);
    popup.dialogPanel = Handle<GameObject>(&card);
    Handle<AdsPopup> self(&popup);
    // Turns a member function into a button callback. The handle is tested at the click, so a
    // button that outlives the component does nothing.
    const auto act = [self](void (AdsPopup::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    GameObject& icon = ui::element(card, "Icon", ui::at(0, 170, 600, 320));
    // The three pictures are stacked in the same place and built active; showIcon() later leaves
    // at most one of them visible.
    popup.gameIcon = Handle<GameObject>(&gameIconPicture(icon));
    popup.rateIcon = Handle<GameObject>(&rateIconPicture(icon));
    popup.sharePicture = Handle<GameObject>(&sharePictureImage(icon));

    // Covers the same area as the icon slot, so Init() shows either this layout or a picture, not
    // both.
    GameObject& reward = ui::element(card, "ShareReward", ui::at(0, 170, 600, 320));
    popup.shareRewardLayout = Handle<GameObject>(&reward);
    Image& glow = ui::image(reward, ui::at(0, 0, 320, 320), {1.0f, 0.82f, 0.30f, 0.55f});
    glow.sprite.shape = SpriteShape::Circle;
    glow.sprite.softness = 90.0f;
    popup.glow = Handle<GameObject>(&glow.gameObject());
    ui::icon(reward, "♦", ui::at(-90, 0, 130, 130), ui::colors::blue);
    Text& qty = ui::bold(
        ui::label(reward, "", 96.0f, TextAnchor::MiddleLeft, ui::at(110, 0, 260, 140), ui::colors::orange));
    popup.rewardQtyText = Handle<Text>(&qty);

    Text& message =
        ui::label(card, "", dialogStyle::bodySize, TextAnchor::MiddleCenter, ui::at(0, -90, 760, 200));
    // The message comes from the pop-up record and can be of any length, so the text may shrink
    // from the body size down to 28 to fit its box.
    message.bestFit = true;
    message.minSize = 28.0f;
    message.maxSize = dialogStyle::bodySize;
    popup.messageText = Handle<Text>(&message);

    // At 400 wide and centred on -215 and 215, the pair leaves 30 between its buttons. The claim
    // button sits in the middle over both, which is why showClaim() hides them.
    const glm::vec2 buttonSize{400.0f, dialogStyle::buttonHeight};
    Button& ok = ui::button(card, "OK", act(&AdsPopup::onBtnOKClick),
                            ui::corner(TextAnchor::LowerCenter, {215, 60}, buttonSize));
    popup.btnShare = Handle<GameObject>(&ok.gameObject());
    popup.okText = Handle<Text>(ok.gameObject().getComponentInChildren<Text>());
    Button& noThanks = ui::button(card, "No Thanks", act(&AdsPopup::OnBtnBack),
                                  ui::corner(TextAnchor::LowerCenter, {-215, 60}, buttonSize),
                                  ui::ButtonStyle{.color = ui::colors::red});
    popup.btnNoThanks = Handle<GameObject>(&noThanks.gameObject());
    Button& claim = ui::button(card, "Claim", act(&AdsPopup::onBtnClaimClick),
                               ui::corner(TextAnchor::LowerCenter, {0, 60}, {480, dialogStyle::buttonHeight}),
                               ui::ButtonStyle{.color = ui::colors::orange});
    popup.btnClaim = Handle<GameObject>(&claim.gameObject());
    // Offer texts ("Facebook Login", "Rate 5 Star") stay on one line, the pair at one size.
    for (Button* b : {&ok, &noThanks, &claim}) {
        if (!b->label) continue;
        b->label->wrap = false;
        // Claim stands alone, so it need not match the size of the pair.
        if (b != &claim) b->label->maxSize = PairLabelSize;
    }
    return root;
}

// Fills the pop-up from its record. Visibility and reward flags are first put back to their start
// values, because an earlier use may have left the claim button showing or a reward pending. A
// record of the wrong type leaves everything untouched.
void AdsPopup::Init(const ScreenData& data) {
    const AdsPopupData* record = expectScreenData<AdsPopupData>(data);
    if (!record) return;
    stopAllSequences();
    currentObj = record->popupObj;
    if (dialogPanel) dialogPanel->setLocalPosition({0.0f, PanelY, 0.0f});
    if (titleText) titleText->text = currentObj.Title;
    if (messageText) messageText->text = currentObj.Message;
    if (okText) okText->text = currentObj.BtnOkText;
    if (shareRewardLayout) shareRewardLayout->setActive(false);
    if (btnClaim) btnClaim->setActive(false);
    if (btnNoThanks) btnNoThanks->setActive(true);
    if (btnShare) btnShare->setActive(true);
    isRewardPending = false;
    giveReward = false;

    const std::string& type = currentObj.PopUpType;
    if (type == PopUpTypes::FB_LOGIN) {
        showIcon(gameIcon);
    } else if (type == PopUpTypes::APP_REVIEW) {
        // The share offer with a reward needs the RewardOnShare key to be absent. Once it exists,
        // a share pop-up falls through to the plain share picture and keeps its message.
        showIcon(rateIcon);
    } else if (type == PopUpTypes::SHARE && !prefs().hasKey(PrefKeys::RewardOnShare)) {
        // An empty handle matches none of the pictures, so all three are hidden.
        showIcon({});
        const std::optional<RewardDef> def = AppManager::instance().getReward(RewardTypes::SHARE);
        // The amount is kept in a member because the claim later pays or announces it. Without a
        // definition it is 250 and the label reads "+250".
        rewardQty = def ? def->hints : FallbackShareReward;
        if (rewardQtyText) rewardQtyText->text = fmt::format("+{}", rewardQty);
        if (messageText) messageText->text.clear();
        if (shareRewardLayout) shareRewardLayout->setActive(true);
        if (GameObject* g = glow.get()) {
            TweenManager& tweens = engine().tweens();
            // A turn still running from an earlier Init would add to the new one and spin the glow
            // faster.
            tweens.kill(*g);
            tweens.rotateBy(*g, {0.0f, 0.0f, -360.0f}, GlowTurnSeconds).loops(-1, LoopType::Restart);
        }
    } else {
        showIcon(sharePicture);
    }

    // Subscribers of an earlier opening must not hear this one close.
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);
    setDialogSize();
    glm::vec3 p = gameObject().localPosition();
    // Only the sideways offset is cleared; height and depth keep their values.
    p.x = 0.0f;
    gameObject().setLocalPosition(p);
}

void AdsPopup::showIcon(const Handle<GameObject>& picture) {
    for (const Handle<GameObject>* h : {&gameIcon, &rateIcon, &sharePicture}) {
        // A null part is skipped, so this also works before every picture has been created.
        if (GameObject* o = h->get()) o->setActive(o == picture.get());
    }
}

void AdsPopup::setDialogSize() { fitDialogToScreen(dialogPanel.get()); }

void AdsPopup::onBtnOKClick() {
    playClickSound();
    // Marked before the call, since AppManager receives currentObj and can read from it which
    // button was pressed. OnBtnBack() does the same with the cancel flag.
    currentObj.BtnOkPressed = true;
    AppManager::instance().performActionOnPopUp(currentObj);
    startSequence(actOnOk());
}

Task AdsPopup::actOnOk() {
    co_await waitSecondsRealtime(ActionDelaySeconds);
    const std::string& type = currentObj.PopUpType;
    if (type == PopUpTypes::FB_LOGIN) {
        fbLogin();
    } else if (type == PopUpTypes::SHARE) {
        share();
    } else {
        // Review pop-ups land here, and so does any type not named above.
        RateUsManager::openStorePage();
        pop();
    }
}

void AdsPopup::fbLogin() {
    // The opener is optional, and calling an empty std::function would throw.
    if (!openFacebookLogin) {
        log::debug("AdsPopup: no Facebook log-in in this build");
        pop();
        return;
    }
    // The log-in reports back later, when this pop-up may already be gone; the handle makes that
    // late answer harmless.
    Handle<AdsPopup> self(this);
    openFacebookLogin([self](bool status) {
        if (self) self->onFbScreenPop(status);
    });
}

// The result is not looked at: the user data is refreshed and the pop-up closes whether or not the
// log-in succeeded.
void AdsPopup::onFbScreenPop(bool /*status*/) {
    refreshDeveloperUser();
    pop();
}

void AdsPopup::share() {
    ensureSharePicture(device().persistentDataPath());  // a failure is logged; sharing goes on
    // What a share carries is the game's store page; opening it is leaving the game to share.
    RateUsManager::openStorePage();
    // A reward already taken ends the share here, with the pop-up still open and no claim offered.
    if (prefs().hasKey(PrefKeys::RewardOnShare)) return;
    isRewardPending = true;
    startSequence(offerClaimAfterShare());
}

Task AdsPopup::offerClaimAfterShare() {
    co_await waitSecondsRealtime(ClaimAfterShareSeconds);
    // Leaving and returning can bring the claim button up before these 4 s are over. If the player
    // has claimed by then, both flags are false and the button is not shown again.
    if (isRewardPending || giveReward) showClaim();
}

// Safe to repeat, which matters because the timer and the return to the app can both call it.
void AdsPopup::showClaim() {
    if (btnClaim) btnClaim->setActive(true);
    if (btnNoThanks) btnNoThanks->setActive(false);
    if (btnShare) btnShare->setActive(false);
}

// Going to the background turns a pending reward into an earned one, and coming back shows the
// claim. giveReward stays set until the claim, so further trips away show the button again.
void AdsPopup::onApplicationPause(bool paused) {
    if (paused) {
        if (isRewardPending) giveReward = true;
    } else if (giveReward) {
        showClaim();
    }
}

void AdsPopup::onBtnClaimClick() {
    playClickSound();
    // The flags and the stored key are settled before anything is paid, so neither the timer nor a
    // resume can offer the same reward twice, and later share pop-ups skip the offer.
    isRewardPending = false;
    giveReward = false;
    prefs().setInt(PrefKeys::RewardOnShare, 100);
    // Without a definition the fallback amount the player was promised is what is paid.
    if (!AppManager::instance().giveReward(RewardTypes::SHARE)) AppManager::instance().addCurrency(rewardQty);
    Handle<AdsPopup> self(this);
    // The pop-up stays beneath the info dialog and closes only when that dialog does, so its own
    // listeners wait until the player has seen the amount.
    if (ScreensManager* m = ScreensManager::instance()) {
        m->pushScreen(ScreenType::InfoDialog, InfoData{.title = "REWARD",
                                                       .infoText = "You have been rewarded with " +
                                                                   std::to_string(rewardQty) + " Diamonds.",
                                                       .showOppsImage = false,
                                                       .textAlignment = TextAnchor::MiddleCenter,
                                                       .onPop = [self] {
                                                           if (self) self->pop();
                                                       }});
    }
}

// Serves both the No Thanks button and the back key, so both count as a cancel.
void AdsPopup::OnBtnBack() {
    playClickSound();
    currentObj.BtnCancelPressed = true;
    AppManager::instance().performActionOnPopUp(currentObj);
    pop();
}

void AdsPopup::pop() {
    // Emptied before the listeners run, so a second pop() during the calls does not notify them
    // again. They run while the pop-up is still on the stack, and its removal comes last.
    Event<> listeners = OnPop;
    OnPop.clear();
    listeners.invoke();
    if (ScreensManager* m = ScreensManager::instance()) m->popScreen(ScreenType::AdsPopup);
}

}  // namespace q3d

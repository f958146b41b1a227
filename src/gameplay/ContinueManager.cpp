/*
 * Runs the offer to go on after a failed level, around a countdown that belongs to the level
 * clock. Buying or watching a video first stops that countdown; wait_ remembers which of the shop
 * or the video has the player, and resume() lets the countdown go again. The shop's return is
 * noticed by polling in update(), the video's by a callback. A successful payment or an unused
 * video continue ends in the clock's Continue(), and declining ends in its Lose(). Each change of
 * state calls updateUI(), which derives the whole offer afresh.
 */
#include "gameplay/ContinueManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/VideoAd.h"
#include "app/AppManager.h"
#include "gameplay/GameTimeManager.h"
#include "progression/ShopManager.h"
#include "storage/PlayerState.h"
#include "ui/DialogFit.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

// Whether the video that just closed without a reward was on screen (closed early) rather
// than missing (its screen apologised for that).
bool videoWasShown() {
    // A missing manager, screen object or component each count as not shown, so the player is not
    // blamed for a video that never came.
    const ScreensManager* m = ScreensManager::instance();
    GameObject* o = m ? m->screenObject(ScreenType::VideoAd) : nullptr;
    const VideoAd* video = o ? o->getComponent<VideoAd>() : nullptr;
    return video && video->isVideoShown;
}

}  // namespace

void ContinueManager::start() {
    if (contiCost) contiCost->text = std::to_string(playerState().timeExtCost);
    updateUI();
    setDialogSize();
}

void ContinueManager::setDialogSize() { fitDialogToScreen(dialogPanel.get()); }

void ContinueManager::showContinueScreen() {
    if (dialogPanel) dialogPanel->setActive(true);
    // Clears what an earlier offer left behind, so its note does not appear on this one.
    wait_ = Wait::None;
    videoCutShort_ = false;
    updateUI();
}

void ContinueManager::waitFor(Wait wait) {
    if (GameTimeManager* clock = gameTimeManager.get()) clock->stopContinueTimer();
    wait_ = wait;
    videoCutShort_ = false;
    updateUI();
}

// Clears the pause only while the continue panel is up. After a continue or a loss has closed the
// panel, the clock's flag is left alone, which lets onVideoAdPop() call this at its end in either
// case.
void ContinueManager::resume() {
    wait_ = Wait::None;
    GameTimeManager* clock = gameTimeManager.get();
    if (clock && clock->continuePanel && clock->continuePanel->activeSelf()) clock->pauseContinueTime = false;
    updateUI();
}

void ContinueManager::update() {
    if (wait_ != Wait::Shop) return;
    const ScreensManager* screens = ScreensManager::instance();
    // Being anywhere on the stack counts as open, so a dialog on top of the shop does not restart
    // the countdown. Without a screens manager the wait ends at once.
    if (!screens || !screens->isOnStack(ScreenType::ShopManager)) resume();
}

bool ContinueManager::canAfford() const {
    // An exact balance is enough: 100 pays a price of 100, 99 does not.
    return playerState().userProfile.currency >= playerState().timeExtCost;
}

void ContinueManager::updateUI() {
    if (userDiaText) userDiaText->text = std::to_string(playerState().userProfile.currency);
    const GameTimeManager* clock = gameTimeManager.get();
    if (offerText && clock) offerText->text = clock->isOutOfBox_3x ? barOfferText : timeOfferText;
    if (buyImage) buyImage->color = canAfford() ? payColor : shortColor;
    // A running wait outranks the message about a video cut short; with neither, the note is
    // hidden.
    const char* note = wait_ == Wait::Shop    ? shopPauseText
                       : wait_ == Wait::Video ? videoPauseText
                       : videoCutShort_       ? videoShortText
                                              : nullptr;
    if (noteText) {
        noteText->text = note ? note : "";
        noteText->gameObject().setActive(note != nullptr);
    }
    // Gives way to a visible note, as both use the same place; if there is no note label, it shows
    // whenever the player cannot pay.
    if (shortText) shortText->gameObject().setActive(!canAfford() && !(note && noteText));
    if (!videoBtn) return;
    // One video continue per kind of failure and level.
    const bool videoLeft = clock && (clock->isOutOfBox_3x ? clock->outOfBoxRv : clock->timesUpRv);
    // Without a clock videoLeft is false, so the button is hidden.
    videoBtn->setActive(AdsManager::instance().isRewardedVideoAvailable() && videoLeft);
}

void ContinueManager::onBtnBuyTimeExtClick() {
    GameTimeManager* clock = gameTimeManager.get();
    // Stops the countdown before the balance is checked, so it cannot run out during the purchase
    // or the way to the shop.
    if (clock) clock->stopContinueTimer();
    if (!canAfford()) {
        waitFor(Wait::Shop);
        ShopManager::showShop();
        return;
    }
    AppManager::instance().onCurrencyUsed(playerState().timeExtCost);
    updateUI();
    if (clock) clock->Continue();
}

void ContinueManager::onBtnWatchVideoClick() {
    waitFor(Wait::Video);
    // The callback may come after this component is gone, so it holds a handle and checks it
    // rather than keeping a bare pointer.
    Handle<ContinueManager> self(this);
    VideoAd::play([self](bool earned) {
        if (ContinueManager* offer = self.get()) offer->onVideoAdPop(earned);
    });
}

void ContinueManager::onVideoAdPop(bool isGiveReward) {
    GameTimeManager* clock = gameTimeManager.get();
    if (!isGiveReward) {
        // Closed early (or no video came): the offer counts down again and says why it paid nothing.
        videoCutShort_ = videoWasShown();
        // Redraws the note, so videoCutShort_ has to be set first.
        resume();
        return;
    }
    if (clock) {
        if (clock->isOutOfBox_3x && clock->outOfBoxRv) {
            // The chance is used up before the level goes on, so a second failure of the same kind
            // in this level finds no video offer. The other kind keeps its own flag.
            clock->outOfBoxRv = false;
            clock->Continue();
        } else if (!clock->isOutOfBox_3x && clock->timesUpRv) {
            clock->timesUpRv = false;
            clock->Continue();
        } else if (auto reward = AppManager::instance().giveReward(videoRewardType)) {
            if (ScreensManager* screens = ScreensManager::instance()) {
                screens->pushScreen(ScreenType::InfoDialog,
                                    InfoData{.title = "REWARD",
                                             .infoText = reward->msg,
                                             .showOppsImage = false,
                                             .textAlignment = TextAnchor::MiddleCenter,
                                             .onPop = {}});
            }
        }
    }
    resume();  // a reward that was no continue leaves the offer open: it counts down again
}

void ContinueManager::onBtnCloseClick() {
    GameTimeManager* clock = gameTimeManager.get();
    // With the panel already closed a tap does nothing, so it cannot lose a level that is going
    // on.
    if (clock && clock->continuePanel && clock->continuePanel->activeSelf()) clock->Lose();
}

}  // namespace q3d

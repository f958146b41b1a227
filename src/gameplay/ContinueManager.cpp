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

void ContinueManager::start() {
    if (contiCost) contiCost->text = std::to_string(playerState().timeExtCost);
    updateUI();
    setDialogSize();
}

void ContinueManager::setDialogSize() { fitDialogToScreen(dialogPanel.get()); }

void ContinueManager::showContinueScreen() {
    if (dialogPanel) dialogPanel->setActive(true);
    updateUI();
}

bool ContinueManager::canAfford() const {
    return playerState().userProfile.currency >= playerState().timeExtCost;
}

void ContinueManager::updateUI() {
    if (userDiaText) userDiaText->text = std::to_string(playerState().userProfile.currency);
    const GameTimeManager* clock = gameTimeManager.get();
    if (offerText && clock) offerText->text = clock->isOutOfBox_3x ? barOfferText : timeOfferText;
    if (buyImage) buyImage->color = canAfford() ? payColor : shortColor;
    if (shortText) shortText->gameObject().setActive(!canAfford());
    if (!videoBtn) return;
    // One video continue per kind of failure and level.
    const bool videoLeft = clock && (clock->isOutOfBox_3x ? clock->outOfBoxRv : clock->timesUpRv);
    videoBtn->setActive(AdsManager::instance().isRewardedVideoAvailable() && videoLeft);
}

void ContinueManager::onBtnBuyTimeExtClick() {
    GameTimeManager* clock = gameTimeManager.get();
    if (clock) clock->stopContinueTimer();
    if (!canAfford()) {
        ShopManager::showShop();
        return;
    }
    AppManager::instance().onCurrencyUsed(playerState().timeExtCost);
    updateUI();
    if (clock) clock->Continue();
}

void ContinueManager::onBtnWatchVideoClick() {
    if (GameTimeManager* clock = gameTimeManager.get()) clock->stopContinueTimer();
    Handle<ContinueManager> self(this);
    VideoAd::play([self](bool earned) {
        if (ContinueManager* offer = self.get()) offer->onVideoAdPop(earned);
    });
}

void ContinueManager::onVideoAdPop(bool isGiveReward) {
    GameTimeManager* clock = gameTimeManager.get();
    if (isGiveReward && clock) {
        if (clock->isOutOfBox_3x && clock->outOfBoxRv) {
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
    updateUI();
}

void ContinueManager::onBtnCloseClick() {
    GameTimeManager* clock = gameTimeManager.get();
    if (clock && clock->continuePanel && clock->continuePanel->activeSelf()) clock->Lose();
}

}  // namespace q3d

/*
 * Fills the shop's balances and runs its free offer, a rewarded video. A tap raises videoRunning_,
 * holds interstitials back and starts the video; the outcome lowers the flag, gives any earned
 * reward and redraws. initShop serves both as the first setup and as that redraw, so it has to
 * bear repeated calls.
 */
#include "progression/ShopManager.h"

#include <string>

#include "app/AdLayerHooks.h"
#include "app/AppManager.h"
#include "app/SessionOperations.h"
#include "platform/format.h"
#include "platform/log.h"
#include "storage/PlayerState.h"
#include "storage/RewardTypes.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"

namespace q3d {

void ShopManager::showShop() {
    // A shop with no showPage, as in a level scene, falls through to the screen stack.
    if (instance && instance->showPage) {
        instance->showPage();
        return;
    }
    if (ScreensManager* screens = ScreensManager::instance()) {
        screens->pushScreen(ScreenType::ShopManager);
    } else {
        log::error("showShop: no screen manager in this scene");
    }
}

void ShopManager::awake() { instance = Handle<ShopManager>(this); }

void ShopManager::onDestroy() {
    if (instance.get() == this) instance = {};
}

void ShopManager::start() { initShop(); }

void ShopManager::initShop() {
    const UserProfile& p = playerState().userProfile;
    ui::setText(balances.currency, std::to_string(p.currency));
    ui::setText(balances.hints, std::to_string(p.hints));
    ui::setText(balances.timeFreeze, std::to_string(p.timeFreeze));
    ui::setText(balances.timeExt, std::to_string(p.timeExt));
    ui::setText(balances.magnets, std::to_string(p.magnets));
    if (refreshCounters) refreshCounters();
    if (UIComponentsList.empty()) return;
    const ShopUIComponents& free = UIComponentsList.front();
    const auto reward = AppManager::instance().getReward(RewardTypes::VIDEOAD);
    ui::setText(free.diaQtyText, reward ? formatGain(reward->hints) : std::string());
    const bool available = adLayer().isRewardedVideoAvailable();
    ui::setText(free.priceText, available ? "Watch a video" : "No video right now");
    if (Button* b = free.purchaseBtn.get()) {
        b->interactable = available && !videoRunning_;
        // Bound once: initShop runs again after each video, and a second subscription would handle
        // one tap twice.
        if (boundClick_ == 0) boundClick_ = b->onClick.subscribe([this] { onBtnPurchaseClick(); });
    }
}

void ShopManager::onBtnPurchaseClick() {
    if (videoRunning_) return;
    playClickSound();
    videoRunning_ = true;
    setBlockInterstitialAds(true);
    // The shop may be gone when the outcome arrives, hence a handle instead of a raw pointer; a
    // failed video releases the interstitial hold outside the handle's check.
    adLayer().playRewardedVideo([self = Handle<ShopManager>(this)](bool earned) {
        // A video that failed or never played must not hold interstitials back for good; one
        // that played has cleared the hold as it closed.
        if (!earned) setBlockInterstitialAds(false);
        if (self) self->onVideoAdPop(earned);
    });
}

void ShopManager::onVideoAdPop(bool isGiveReward) {
    if (!videoRunning_) return;  // an outcome arrives once per video
    // Lowered before initShop, which would otherwise leave the button disabled; the reward also
    // comes first, so the redraw shows the new balance.
    videoRunning_ = false;
    if (isGiveReward) {
        if (const auto reward = AppManager::instance().giveReward(RewardTypes::VIDEOAD))
            showInfo("REWARD", reward->msg);
    }
    initShop();
}

}  // namespace q3d

/*
 * Runs the lives clock and the dialog that refills lives. Each frame update passes to regenerate
 * while a life is missing; regenerate either writes the countdown or grants lives and redraws.
 * RefreshUI is the one place that works out how many lives can be bought, and the buy button
 * charges by that stored number, so RefreshUI has to run after each change of the lives count.
 */
#include "gameplay/LifeHelper.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "ads/VideoAd.h"
#include "app/AppManager.h"
#include "gameplay/UITextManager.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progression/ShopManager.h"
#include "storage/PlayerState.h"
#include "ui/DialogFit.h"

namespace q3d {

namespace {
void show(const Handle<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void LifeHelper::start() {
    RefreshUI();
    setDialogSize();
}

void LifeHelper::setDialogSize() { fitDialogToScreen(dialogPanel.get()); }

// With 3 of 5 lives, 2 can be bought: the quantity reads "+2" and the cost is twice lifeCost. At 5
// or more both offers are hidden and the countdown is blanked here, because update no longer
// writes it.
void LifeHelper::RefreshUI() {
    const UserProfile& p = playerState().userProfile;
    if (p.lives < maxLives) {
        show(livesBuySection, true);
        show(videoAdSection, AdsManager::instance().isRewardedVideoAvailable());
        noOfLivesCanBuy = maxLives - p.lives;
        ui::setText(lifeBuyCostText, std::to_string(playerState().lifeCost * noOfLivesCanBuy));
        ui::setText(lifeBuyQtyText, csFormat("+{0}", noOfLivesCanBuy));
        ui::setText(counterText, std::to_string(p.lives));
    } else {
        show(livesBuySection, false);
        show(videoAdSection, false);
        ui::setText(counterText, "FULL");
        ui::setText(timeCounterText, "");
    }
    UITextManager::updateTextUIIfPresent();
}

// Seconds are padded to two digits and minutes are not: 5 and 7 give "5:07".
std::string LifeHelper::nextLifeText(int minutesLeft, int secondsLeft) {
    return fmt::format("Next life in : {0}:{1:02} mins", minutesLeft, secondsLeft);
}

void LifeHelper::update() {
    const UserProfile& p = playerState().userProfile;
    // A profile without a user id gets no regeneration, and neither does one that already has 5
    // lives.
    if (p.userId.empty() || p.lives > maxLives - 1) return;
    regenerate();
}

void LifeHelper::regenerate() {
    diff = DateTime::now() - playerState().lifeUnlockTime;
    const auto wholeSeconds = static_cast<long long>(std::floor(diff.totalSeconds()));
    const int elapsedMinutes = static_cast<int>(wholeSeconds / 60);
    const int elapsedSeconds = static_cast<int>(wholeSeconds % 60);
    // The running minute is taken off here and given back as seconds: 5 min 20 s elapsed gives 30
    // - 1 - 5 = 24 and 60 - 20 = 40, shown as 24:40. At 29:59 the result is 0:01, and at 30:00
    // minutes becomes -1, which grants.
    minutes = minutesRequired - 1 - elapsedMinutes;
    seconds = 60 - elapsedSeconds;
    if (minutes < 0) {
        const int count = std::abs(minutes) / minutesRequired + 1;
        log::debug("minutes " + std::to_string(minutes));
        log::debug("lives added " + std::to_string(count));
        // This call has to move lifeUnlockTime forward. Otherwise minutes would still be negative
        // on the next frame and lives would be granted again until the maximum.
        AppManager::instance().addUserLifeAndUpdateDT(count);
        RefreshUI();
        return;
    }
    // 25:00 rather than 24:60.
    if (elapsedSeconds == 0) {
        minutes += 1;
        seconds = 0;
    }
    ui::setText(timeCounterText, nextLifeText(minutes, seconds));
}

void LifeHelper::CheckLives() {
    if (playerState().userProfile.lives <= maxLives - 1) show(lifePanel, true);
}

void LifeHelper::showLivesDialog() {
    RefreshUI();
    show(lifePanel, true);
}

void LifeHelper::onBtnLifeBuyClick() {
    // Uses the quantity last shown by RefreshUI, so the charge matches the label. Currency equal
    // to the price is enough; one less leads to the shop and buys nothing.
    const int price = noOfLivesCanBuy * playerState().lifeCost;
    if (playerState().userProfile.currency < price) {
        // On the home the shop is a page of the pager, which the dialog would cover.
        if (SwipeManager* pager = swipeManager.get()) {
            show(lifePanel, false);
            pager->onBtnShopClick();
        } else {
            ShopManager::showShop();
        }
        return;
    }
    AppManager::instance().addLives(noOfLivesCanBuy);
    AppManager::instance().onCurrencyUsed(price);
    RefreshUI();
}

void LifeHelper::onBtnVideoWatchClick() {
    // The video can outlast this component, so the callback holds a handle and does nothing once
    // the component is gone.
    Handle<LifeHelper> self(this);
    VideoAd::play([self](bool earned) {
        if (LifeHelper* lives = self.get()) lives->onVideoAdPop(earned);
    });
}

void LifeHelper::onVideoAdPop(bool isGiveReward) {
    if (!isGiveReward) return;
    AppManager::instance().addLives(1);
    RefreshUI();
}

void LifeHelper::onBtnCloseClick() { show(lifePanel, false); }

}  // namespace q3d

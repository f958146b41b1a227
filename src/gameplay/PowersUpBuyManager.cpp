/*
 * Sells boosters for soft currency. A buy click goes through one helper that either adds the
 * boosters and reports the spending, or opens the shop and returns false; on false the handler
 * stops there, leaving its panel as it was and the clock flag untouched. A completed purchase and
 * the close control both end by hiding the panel and clearing that flag. Prices and counts reach
 * the labels in start(), so a later change to them needs the labels set again.
 */
#include "gameplay/PowersUpBuyManager.h"

#include <string>

#include "app/AppManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/UITextManager.h"
#include "platform/ui.h"
#include "progression/ShopManager.h"
#include "storage/PlayerState.h"
#include "ui/DialogFit.h"

namespace q3d {

namespace {
void resumeLevelClock() {
    if (GameTimeManager* clock = GameTimeManager::instance.get()) clock->stopMainTimer = false;
}

// One purchase of `qty` boosters at `unitCost` each; false when the shop had to open instead.
bool buy(int qty, int unitCost, void (AppManager::*add)(int)) {
    // Holding exactly the price is enough: three at 100 each need 300, and 299 opens the shop.
    if (playerState().userProfile.currency < qty * unitCost) {
        ShopManager::showShop();
        return false;
    }
    AppManager& app = AppManager::instance();
    (app.*add)(qty);
    app.onCurrencyUsed(qty * unitCost);
    UITextManager::updateTextUIIfPresent();
    return true;
}
}  // namespace

void PowersUpBuyManager::start() {
    // The label shows the price of the whole purchase, the same product buy() tests and reports: 3
    // at 50 shows 150.
    ui::setText(hintCostText, std::to_string(hintMultiplier * playerState().hintCost));
    ui::setText(timeFreezeCostText, std::to_string(timeFreezeMultiplier * playerState().timeFreezeCost));
    ui::setText(hintMultiplierText, std::to_string(hintMultiplier) + "x");
    ui::setText(timeFreezeMultiplierText, std::to_string(timeFreezeMultiplier) + "x");
    ui::setText(hintDescText, "Match immediately");
    ui::setText(timeFreezeDescText,
                "Freeze for " + std::to_string(playerState().timeFreezeSecs) + " Seconds");
    fitDialogToScreen(dialogHintBuy.get());
    fitDialogToScreen(dialogFreezeBuy.get());
}

void PowersUpBuyManager::onBtnBuyHintClick() {
    if (!buy(hintMultiplier, playerState().hintCost, &AppManager::addHints)) return;
    if (hintBuyPanel) hintBuyPanel->setActive(false);
    resumeLevelClock();
}

void PowersUpBuyManager::onBtnBuyTimeFreezeClick() {
    if (!buy(timeFreezeMultiplier, playerState().timeFreezeCost, &AppManager::addTimeFreeze)) return;
    if (timeFreezeBuyPanel) timeFreezeBuyPanel->setActive(false);
    resumeLevelClock();
}

void PowersUpBuyManager::onBtnCloseClick() {
    if (hintBuyPanel) hintBuyPanel->setActive(false);
    if (timeFreezeBuyPanel) timeFreezeBuyPanel->setActive(false);
    resumeLevelClock();
}

}  // namespace q3d

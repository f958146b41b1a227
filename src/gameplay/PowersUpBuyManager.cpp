#include "gameplay/PowersUpBuyManager.h"

#include <string>

#include "app/AppManager.h"
#include "app/Globals.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/UITextManager.h"
#include "progression/ShopManager.h"
#include "ui/DialogFit.h"

namespace q3d {

namespace {
void setText(const Handle<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void resumeLevelClock() {
    if (GameTimeManager* clock = GameTimeManager::instance.get()) clock->stopMainTimer = false;
}

// One purchase of `qty` boosters at `unitCost` each; false when the shop had to open instead.
bool buy(int qty, int unitCost, void (AppManager::*add)(int)) {
    if (globals().userProfile.currency < qty * unitCost) {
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
    const Globals& g = globals();
    setText(hintCostText, std::to_string(hintMultiplier * g.hintCost));
    setText(timeFreezeCostText, std::to_string(timeFreezeMultiplier * g.timeFreezeCost));
    setText(hintMultiplierText, std::to_string(hintMultiplier) + "x");
    setText(timeFreezeMultiplierText, std::to_string(timeFreezeMultiplier) + "x");
    setText(hintDescText, "Match immediately");
    setText(timeFreezeDescText, "Freeze for " + std::to_string(g.timeFreezeSecs) + " Seconds");
    fitDialogToScreen(dialogHintBuy.get());
    fitDialogToScreen(dialogFreezeBuy.get());
}

void PowersUpBuyManager::onBtnBuyHintClick() {
    if (!buy(hintMultiplier, globals().hintCost, &AppManager::addHints)) return;
    if (hintBuyPanel) hintBuyPanel->setActive(false);
    resumeLevelClock();
}

void PowersUpBuyManager::onBtnBuyTimeFreezeClick() {
    if (!buy(timeFreezeMultiplier, globals().timeFreezeCost, &AppManager::addTimeFreeze)) return;
    if (timeFreezeBuyPanel) timeFreezeBuyPanel->setActive(false);
    resumeLevelClock();
}

void PowersUpBuyManager::onBtnCloseClick() {
    if (hintBuyPanel) hintBuyPanel->setActive(false);
    if (timeFreezeBuyPanel) timeFreezeBuyPanel->setActive(false);
    resumeLevelClock();
}

}  // namespace q3d

#pragma once
// The two buy dialogs of the in-level boosters: three hints or three freezes for soft
// currency; without enough currency the shop opens instead and nothing is bought.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class PowersUpBuyManager : public Component {
  public:
    int hintMultiplier = 3;  // boosters per purchase
    int timeFreezeMultiplier = 3;
    Handle<GameObject> dialogHintBuy, dialogFreezeBuy;    // the dialog frames (fitted to the screen)
    Handle<GameObject> hintBuyPanel, timeFreezeBuyPanel;  // the panels shown and hidden
    Handle<Text> hintCostText, timeFreezeCostText, hintMultiplierText, timeFreezeMultiplierText, hintDescText,
        timeFreezeDescText;

    void onBtnBuyHintClick();
    void onBtnBuyTimeFreezeClick();
    // The dialogs' close control: hides the panel and lets the level clock run again.
    void onBtnCloseClick();

    void start() override;
};

}  // namespace q3d

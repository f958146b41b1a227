#pragma once
// The continue offer of a level that ran out of time or moves: go on for currency, or once
// per kind of failure and level for a rewarded video.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class GameTimeManager;

class ContinueManager : public Component {
  public:
    Handle<GameObject> dialogPanel;
    Handle<GameObject> videoBtn;
    Handle<Text> contiCost;    // price of a continue
    Handle<Text> userDiaText;  // the player's currency
    Handle<GameTimeManager> gameTimeManager;

    static constexpr int videoRewardType = 40;  // RewardTypes.VIDEOAD

    // Called by the level clock when it opens the continue panel.
    void showContinueScreen();
    void updateUI();
    void onBtnWatchVideoClick();
    void onBtnBuyTimeExtClick();
    void onVideoAdPop(bool isGiveReward);
    void setDialogSize();
    // The offer's "no thanks": the continue countdown runs on (to the loss when it ends).
    void onBtnCloseClick();

    void start() override;
};

}  // namespace q3d

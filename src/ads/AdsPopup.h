#pragma once
// One scheduled pop-up between levels: log in with Facebook, rate the game, or share it.
// Sharing pays once per installation: after the player has left to share, a claim button
// grants the share reward ("RewardOnShare" then holds 100 and the offer shows no reward).
//
//   screens->pushScreen(ScreenType::AdsPopup, AdsPopupData{onClosed, popUp});
#include <functional>

#include "app/PopUp.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"

namespace q3d {

class Text;

struct AdsPopupData {
    Callback onPop;  // runs when the pop-up closes
    PopUp popupObj;
};

class AdsPopup : public Component, public IScreen {
  public:
    static constexpr int FallbackShareReward = 250;  // without a share reward definition
    static constexpr double ActionDelaySeconds = 0.2;
    static constexpr double ClaimAfterShareSeconds = 4.0;
    static constexpr float GlowTurnSeconds = 10.0f;
    static constexpr float PanelY = 150.0f;
    static constexpr float PairLabelSize = 44.0f;  // no-thanks and OK side by side

    // Opens the Facebook log-in screen and reports whether the player logged in (installAdsHooks
    // sets it; without it the log-in pop-up closes without logging in). An installed hook, so
    // a process reset keeps it.
    using LoginOpener = std::function<void(std::function<void(bool)> onPop)>;
    static inline LoginOpener openFacebookLogin;  // kept by a process reset

    static GameObject& build(GameObject& parent);

    PopUp currentObj;
    Event<> OnPop;
    int rewardQty = FallbackShareReward;
    bool isRewardPending = false;
    bool giveReward = false;

    Handle<GameObject> dialogPanel;
    Handle<Text> titleText;
    Handle<Text> messageText;
    Handle<Text> okText;
    Handle<GameObject> gameIcon;
    Handle<GameObject> rateIcon;
    Handle<GameObject> sharePicture;
    Handle<GameObject> shareRewardLayout;
    Handle<Text> rewardQtyText;
    Handle<GameObject> glow;
    Handle<GameObject> btnClaim;
    Handle<GameObject> btnNoThanks;
    Handle<GameObject> btnShare;

    ScreenType screenType() const override { return ScreenType::AdsPopup; }
    void Init(const ScreenData& data) override;
    void OnBtnBack() override;
    void CleanUp() override { OnPop.clear(); }
    void onBtnOKClick();
    void onBtnClaimClick();
    void fbLogin();
    void onFbScreenPop(bool status);
    void setDialogSize();

    // Leaving the app with a share pending is what earns the reward.
    void onApplicationPause(bool paused) override;

  private:
    Task actOnOk();
    Task offerClaimAfterShare();
    void showIcon(const Handle<GameObject>& picture);
    void showClaim();
    void share();
    void pop();
};

}  // namespace q3d

#pragma once
// The short announcement before an ad-break interstitial in the middle of a level. It pays the
// RewardDiamonds it shows as it opens, once per ad break. It closes itself after 3.4 s, as soon
// as an interstitial closes, or on OK / the back key; closing always tells the caller once, so
// the level resumes.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"

namespace q3d {

class Text;

struct AdBreakScreenData {
    Callback showInterstial;  // runs 1 s after the screen opens (the level passes none)
    Callback onPop;           // runs when the screen closes
};

class AdBreakScreen : public Component, public IScreen {
  public:
    static constexpr double ShowInterstitialAfterSeconds = 1.0;
    static constexpr double CloseAfterSeconds = 3.4;
    static constexpr int RewardDiamonds = 5;

    static GameObject& build(GameObject& parent);
    // Pushes the screen on the current stack; without a stack onPop runs at once.
    static void show(Callback onPop);

    Event<> ShowInterstial;
    Event<> OnPop;
    bool isLoaded = false;
    Handle<Text> rewardText;   // "+5"
    Handle<Text> rewardLabel;  // "Your Reward"

    ScreenType screenType() const override { return ScreenType::AdBreakScreen; }
    void Init(const ScreenData& data) override;
    void OnBtnBack() override { close(); }
    void onBtnOk() { close(); }
    void CleanUp() override;

    void onEnable() override;
    void onDisable() override;

  private:
    Task timeline();
    void close();

    int busListener_ = 0;
};

}  // namespace q3d

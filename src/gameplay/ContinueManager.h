#pragma once
// The continue offer of a level that ran out of time or moves: go on for currency, or once
// per kind of failure and level for a rewarded video. While the shop or a video has the
// player the countdown waits and the offer says why; back from either it counts down again,
// and a video closed before its end is told to be watched to the end.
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
    Handle<Text> offerText;    // what a continue gives: "+60 s" or "Clear the bar"
    Handle<Image> buyImage;    // the buy button's face: greyed while the player cannot pay
    Handle<Text> shortText;    // shown while the player cannot pay
    Handle<Text> noteText;     // why the countdown waits, or that a video ran short; over shortText
    Handle<GameTimeManager> gameTimeManager;

    static constexpr int videoRewardType = 40;  // RewardTypes.VIDEOAD

    // Called by the level clock when it opens the continue panel.
    void showContinueScreen();
    void updateUI();
    void onBtnWatchVideoClick();
    void onBtnBuyTimeExtClick();
    void onVideoAdPop(bool isGiveReward);
    void setDialogSize();
    // The offer's "no thanks": the player declines, so the level is lost at once instead of
    // after the countdown.
    void onBtnCloseClick();
    bool canAfford() const;

    static constexpr const char* shopPauseText = "Paused while the shop is open";
    static constexpr const char* videoPauseText = "Paused while the video plays";
    static constexpr const char* videoShortText = "Watch the video to the end to continue";
    static constexpr const char* timeOfferText = "+60 s";
    static constexpr const char* barOfferText = "Clear the bar";
    static constexpr glm::vec4 payColor{0.36f, 0.80f, 0.45f, 1.0f};
    static constexpr glm::vec4 shortColor{0.70f, 0.70f, 0.74f, 1.0f};

    void start() override;
    // Back from the shop: the countdown goes on.
    void update() override;

  private:
    enum class Wait { None, Shop, Video };
    void waitFor(Wait wait);
    void resume();
    Wait wait_ = Wait::None;
    bool videoCutShort_ = false;
};

}  // namespace q3d

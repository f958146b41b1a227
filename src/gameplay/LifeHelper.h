#pragma once
// The lives dialog and the lives clock: shows the lives or "FULL" and the time to the next
// life, gives back one life every 30 minutes while fewer than five are left, and offers to
// refill the missing lives for currency or one life for a rewarded video.
#include <string>

#include "platform/datetime.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class SwipeManager;

class LifeHelper : public Component {
  public:
    Handle<GameObject> dialogPanel;  // the frame, fitted to the screen
    Handle<GameObject> lifePanel;    // the panel shown and hidden
    Handle<GameObject> livesBuySection, videoAdSection;
    Handle<Text> counterText, timeCounterText, lifeBuyQtyText, lifeBuyCostText;
    Handle<SwipeManager> swipeManager;  // the home's pager; absent in level scenes
    int minutesRequired = 30;
    int minutes = 0;
    int seconds = 0;
    int noOfLivesCanBuy = 0;
    TimeSpan diff;

    static constexpr int maxLives = 5;

    void RefreshUI();
    // Shows the lives dialog while a life is missing.
    void CheckLives();
    // Shows the lives dialog whatever the count (the home's lives counter was tapped).
    void showLivesDialog();
    void onBtnLifeBuyClick();
    void onBtnVideoWatchClick();
    void onVideoAdPop(bool isGiveReward);
    void setDialogSize();
    // The dialog's close control.
    void onBtnCloseClick();

    // The countdown shown for the minutes and seconds left: "Next life in : 0:01 mins".
    static std::string nextLifeText(int minutesLeft, int secondsLeft);

    void start() override;
    void update() override;  // regeneration

  private:
    void regenerate();
};

}  // namespace q3d

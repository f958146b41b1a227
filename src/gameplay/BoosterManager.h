#pragma once
// The pre-level screen and the way into a level: shows the end-of-content dialog, the lives
// dialog when no life is left, or the magnet / extra-time choice when one is available, and
// loads the level scene.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class BoosterManager : public Component {
  public:
    Handle<GameObject> dialogPanel;
    int extraTimeAmmount = 20;
    Handle<GameObject> magnetHighlight, extraTimeHighlight;
    Handle<GameObject> magnetQtyImage, timeQtyImage, magnetLockImage, timeLockImage, magnetImage, timeImage;
    Handle<Text> magnetLevelUnlock, timeLevelUnlock, magnetQtyText, timeQtyText, levelNoText;
    Handle<Button> magnetButton, timeButton;
    Handle<GameObject> boosterScreen, livesScreen;
    bool magnetUnlocked = false;
    bool timeUnlocked = false;

    static constexpr int magnetUnlockAfterLevel = 14;  // unlocked from level 15
    static constexpr int timeUnlockLevel = 20;         // unlocked from level 20

    void SelectMagnet();
    void SelectExtraTime();
    void ProceedToGame();
    void CheckForBooster();
    // Clears both pre-level choices.
    static void Unselect();
    void updateUi();
    // The booster screen's close control.
    void onBtnCloseClick();

    void start() override;
    void onEnable() override;
};

}  // namespace q3d

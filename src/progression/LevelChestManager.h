#pragma once
// The level chest of the home page: a bar from the player's level towards a target level.
// At the target it opens for 30 diamonds, a time freeze and a magnet, and the target moves
// on by the step of the game mode the chest started in (10 levels triple, 6 pair).
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui.h"
#include "progression/ChestClaim.h"
#include "progression/ChestDialogFlow.h"
#include "progression/ChestView.h"

namespace q3d {

class LevelChestManager : public Component {
  public:
    LevelChestManager();
    static inline Handle<LevelChestManager> instance;

    static constexpr int gemRewardCount = 30;
    static constexpr int timeFreeze = 1;
    static constexpr int magnetCount = 1;
    static constexpr int levelIncr_3x = 10;
    static constexpr int levelIncr_2x = 6;
    int levelIncrement = 3;  // until start chooses the mode's step

    int targetLevelNo = 0;
    int currentLevel = 0;
    glm::vec3 chestImageOrgPos{-1.0f};

    ChestDisplay display;  // fillImage, currentLevelText, chestImage, fullchest, inProgressChest
    ChestDialog levelChestGameState;
    ChestFlyIn fly;
    std::function<void()> refreshCounters;
    ChestClaim claim;

    // The stored target, or the step when none is stored.
    int storedTarget() const;
    void UpdateLevelChest();
    void CheckChest();
    void OpenChest();
    void ClaimReward();
    // The close button of the still closed chest: the dialog goes, the chest stays full.
    void CloseDialog();
    void setDialogSize();
    bool isDialogOpen() const { return dialog.isOpen(); }

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The page is left (the pager switched it off): the claim's label and flight go with it,
    // and the counters show what was paid.
    void onDisable() override;

  private:
    Task flyInSequence();
    // The first level of the chest's span: the target before this one.
    int spanStart() const;
    // The card's bar and counter at `done` levels of the span, its caption naming the target.
    void showProgress(int done, bool full);
    ChestDialogFlow dialog;
};

}  // namespace q3d

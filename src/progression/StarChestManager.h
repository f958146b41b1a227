#pragma once
// The star chest of the home page. Stars banked in levels wait in the profile until the home
// shows; then they pour into the chest (five stars fly from the play button, each arrival one
// step of the count-up). Once the chest holds 1000 stars it opens for 20 diamonds, a hint and
// a time extension; the 1000 leave the chest and any surplus stays in it.
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui.h"
#include "progression/ChestClaim.h"
#include "progression/ChestDialogFlow.h"
#include "progression/ChestView.h"

namespace q3d {

class StarChestManager : public Component {
  public:
    StarChestManager();
    static inline Handle<StarChestManager> instance;

    static constexpr int chestOpenStarsLimit = 1000;
    static constexpr int gemRewardCount = 20;
    static constexpr int hintCount = 1;
    static constexpr int timeExtCount = 1;
    static constexpr int flyingItems = 5;  // stars per pour, diamonds per claim

    int currentStars = 0;
    int animStar = 0;
    int starCount = 0;
    int incrCount = 0;
    int gemCount = 0;
    int gemsQty = 0;
    glm::vec3 chestImageOrgPos{-1.0f};

    ChestDisplay display;  // fillImage, currentStarsText, chestImage, fullchest, inProgressChest
    Handle<GameObject> starAnimation;
    Handle<Text> starsClaimedText;
    ChestDialog starChestScreen;
    ChestFlyIn fly;  // gemAnimation, gemAnimText, gemPopupText, gemTotal
    Handle<Text> userDiaQtyText;
    // The scene's counters (the home's top bar), refreshed once the diamonds have arrived.
    std::function<void()> refreshCounters;
    ChestClaim claim;

    void UpdateStarChest();
    void updateUI();
    void CheckChest();
    void OpenChest();
    void ClaimReward();
    // The close button of the still closed chest: the dialog goes, the chest stays full.
    void CloseDialog();
    void updateStarsText();
    void updateDiamondsText();
    void setDialogSize();
    bool isDialogOpen() const { return dialog.isOpen(); }

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The page is left (the pager switched it off): the claim's label and flight go with it,
    // and the counters show what was paid.
    void onDisable() override;

  private:
    ChestDialogFlow dialog;
};

}  // namespace q3d

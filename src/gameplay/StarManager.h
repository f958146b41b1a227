#pragma once
// The level's stars: every merge or match shows as many flying stars as the multiplier
// gave; each star counts itself on arrival. After a win the claim panel banks the level's
// stars, or five times as many after a rewarded video.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class GameTimeManager;
class RewardStar;

class StarManager : public Component {
  public:
    // Makes one flying star under `parent` (the star display) and returns it; the object
    // carries a RewardStar.
    using StarTemplate = std::function<GameObject&(GameObject& parent)>;

    static inline Handle<StarManager> instance;

    Handle<Text> starText;       // stars counted in the level
    Handle<Text> starClaimText;  // stars to bank, on the claim panel
    int starCount = 0;
    int starGot = 0;
    int starsBanked = 0;  // what the claim added to the player's stars (five times starGot after a video)
    int starsShown = 0;   // the number on the level's star counter
    StarTemplate starPrefab;
    std::vector<Handle<RewardStar>> starsList;  // created so far, reused in order
    Handle<GameObject> claimStarsPanel;
    Handle<GameObject> videoBtn;  // shown only while a rewarded video is available
    Handle<GameTimeManager> gameTimeManager;
    float starAnimationSeconds = 0.5f;
    float delay = 0.05f;
    Handle<GameObject> starImageParent;  // the star display: flying stars are made under it

    static constexpr int videoStarsFactor = 5;
    static constexpr double starSpacingSeconds = 0.05;

    // Pair mode / triple mode award: `stars` flying stars (index is not used).
    void AddStars(int stars);
    void AddStars_3x(int stars, int index);
    // One star arrived.
    void updateStarText();
    // Claim panel: bank the level's stars, or watch a video for five times as many.
    void SaveStars();
    void WatchAdForExtraStars();
    void onVideoAdPop(bool isGiveReward);
    void setVideoBtnStatus();
    // Hides every flying star under the star display.
    void Clear();
    void hideStars();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    Task showStars(int stars);
    void showOnCounter(int stars);
};

}  // namespace q3d

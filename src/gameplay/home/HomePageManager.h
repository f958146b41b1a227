#pragma once
// The home page: the play button with its progress ring and the next level's number, the
// switch between the triple and the pair mode, and the free-video button that pays the
// rewarded-video reward. It also colours the pager's tab icons.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui.h"
#include "storage/RewardDef.h"

namespace q3d {

class HomePageManager : public Component {
  public:
    // The five tab icons; the selected one is drawn in highlightColor, the others white.
    Handle<Image> home, leaderboards, settings, shop, info;
    glm::vec4 highlightColor = ui::colors::gold;
    Handle<Image> progressFill;  // the ring around the play button
    Handle<Slider> sliderMode;   // 1 = triple mode, 0 = pair mode
    Handle<GameObject> playBtnLayout, gameModeLayout;
    Handle<GameObject> videoBtn;
    Handle<Text> videoRwdText;
    Handle<Text> modeSubtitle;  // how the chosen mode is played
    std::optional<RewardDef> videoReward;

    static constexpr const char* tripleSubtitle = "Tap three alike to clear the board";
    static constexpr const char* pairSubtitle = "Drag two alike onto the platform";

    void ToggleImage(Image* image);
    // fill = sqrt(2 * curLevel / (totalLevels + curLevel)): full once curLevel reaches totalLevels.
    void SetPlayButtonProgressFill();
    static float progressFor(int curLevel, int totalLevels);
    void onBtnModeSliderClick();
    void onSliderValueChange(float value);
    void onBtnVideoAdClick();
    void onVideoAdPop(bool isGiveReward);
    // Shows the video button exactly while a rewarded video can be offered.
    void updateVideoButton();

    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    Task attachSliderLater();
    // What every showing of the page refreshes: video button, tabs, ring, counters.
    void refreshShown();
    void showModeSubtitle();
    int videoLoadedListener_ = 0;
    int sliderListener_ = 0;
};

}  // namespace q3d

#pragma once
// The rewarded-video screen: plays one video for an offer button and tells the offer once
// whether the reward was earned. The loader covers the wait; with no start within 8 s, or
// no video at all, an apology dialog says so and the offer hears false.
//
//   VideoAd::play([](bool earned) { if (earned) AppManager::instance().addLives(1); });
#include <functional>

#include "ads/VideoAdData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"

namespace q3d {

class VideoAd : public Component, public IScreen {
  public:
    static constexpr double RequestDelaySeconds = 0.5;
    static constexpr double GiveUpSeconds = 8.0;
    static constexpr double ApologyCloseSeconds = 0.2;

    static GameObject& build(GameObject& parent);
    // Pushes the screen on the current scene's stack; without a stack the offer hears false.
    static void play(std::function<void(bool earned)> onPop);

    Event<bool> OnPop;
    bool isVideoCompleted = false;
    bool isVideoStarted = false;
    bool isVideoShown = false;  // the video reached the screen (it may still be closed early)
    bool waitingForResp = false;
    bool showVideoInfoPanelOnTop = false;

    ScreenType screenType() const override { return ScreenType::VideoAd; }
    void Init(const ScreenData& data) override;
    void OnBtnBack() override { pop(); }
    void CleanUp() override { OnPop.clear(); }
    void videoAdCallBack(int status);
    void onLoaderPop();

  private:
    Task requestVideo();
    Task giveUpAfterWait();
    Task closeAfterApology();
    void showVideoError();
    void pop();
};

}  // namespace q3d

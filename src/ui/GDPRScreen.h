#pragma once
// The privacy notice shown before the first game where privacy rules apply. It cannot be
// dismissed: the back key does nothing and the screen never pops itself; the start-up flow
// pops it once the player has accepted.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "ui/IScreen.h"

namespace q3d {

struct GDPRScreenData {
    Callback acceptBtnCallback;
};

class GDPRScreen : public Component, public IScreen {
  public:
    static GameObject& build(GameObject& parent);

    Event<> acceptEvent;
    Handle<GameObject> dialog;
    Handle<Text> titleText;
    Handle<Text> msgText;
    Handle<Scrollbar> scroll;
    Handle<ScrollRect> scrollView;
    glm::vec3 targetScale{1.0f};

    ScreenType screenType() const override { return ScreenType::GDPRScreen; }
    void Init(const ScreenData& data) override;
    void onBtnPrivatePolicyClick();
    void onBtnTermsClick();
    void onBtnAcceptClick();
    void OnBtnBack() override {}
    void CleanUp() override { acceptEvent.clear(); }
    void setDialogSize();

  private:
    Task scrollToTopAfter(double seconds);
    Task openAfter(double seconds, std::string url);
};

}  // namespace q3d

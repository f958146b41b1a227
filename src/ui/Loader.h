#pragma once
// The loader: a dimmed screen with pulsing dots while the game waits for the server or an
// ad. Callers push it and pop it themselves when the answer comes (their onPop is then not
// run); onPop runs only when the player cancels with the back key.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"

namespace q3d {

class Image;

struct LoaderData {
    Callback onPop;
};

class Loader : public Component, public IScreen {
  public:
    // Builds the loader's screen under parent.
    static GameObject& build(GameObject& parent);

    std::vector<Handle<Image>> ScreenLoaderDots;
    Event<> OnPop;
    bool isScreenLoaderStarted = false;
    float time = 0.7f;
    float addDelay = 0.35f;
    glm::vec3 startPos{0.2f, 0.2f, 0.2f};
    glm::vec4 orgColor{1.0f};

    ScreenType screenType() const override { return ScreenType::Loader; }
    void Init(const ScreenData& data) override;
    void OnBtnBack() override;
    void CleanUp() override;

  private:
    void startDots();
    void pulse(Image& dot);
};

}  // namespace q3d

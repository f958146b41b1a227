#pragma once
// Plays one tween, configured in the scene, on its own object when the object starts.
// The chest screens pause it with Stop() when a reward is claimed and pick it up again with
// Resume() when the chest display is refreshed.
#include <optional>
#include <string>

#include "gameplay/TweenType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ease.h"
#include "platform/engine/TweenManager.h"

namespace q3d {

class TweenPlayer : public Component {
  public:
    TweenType type = TweenType::MoveBy;
    std::optional<LoopType> loopType;  // none: play once; else repeat without end
    Ease easeType = Ease::Linear;      // ShakePosition keeps its own decaying wobble
    float x = 0.0f;                    // amount or target per axis
    float y = 0.0f;
    float z = 0.0f;
    float time = 1.0f;       // seconds
    float delay = 0.0f;      // seconds before it starts
    std::string oncomplete;  // action sent to the object (ActionHandler) when it ends

    void start() override;
    // Switches the running tween off where it stands; its completion action does not run.
    void Stop();
    // Plays the tween again, starting from the object's current state.
    void Resume();

  private:
    void play();
    TweenId playing_ = 0;
};

}  // namespace q3d

#pragma once
// The combo multiplier: rises by one with every merge or match and falls back to 1 when its
// window runs out; the window shrinks as the chain grows. Its window runs on the wall clock,
// measured every physics step; its bar refills over ten steps after each rise.
#include "platform/datetime.h"
#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class GameTimeManager;

class MultiplierBehavior : public Component {
  public:
    int multiplier = 1;
    Handle<Image> fillImage;  // the window's remaining share
    Handle<Text> multiplierText;
    float multiplierTime = 0.0f;  // length of the current window (for the bar)
    float timer = 0.0f;           // seconds left in the window
    float minTime = 2.5f;
    float scalar = 0.75f;
    int multiplierMin = 12;
    DateTime lastTime;
    float fillTime = 7.0f;    // physics steps left in the refill
    float fillAmount = 0.0f;  // bar increment per refill step
    Handle<GameTimeManager> gameTimeManager;

    static constexpr int refillSteps = 10;

    // After each merge or match.
    void SetTimer();
    // On a win.
    void stopTimer();

    void start() override;
    void fixedUpdate() override;
};

}  // namespace q3d

#pragma once
// What the simulated push service draws in a window: a notification banner that slides in at
// the top edge, opens the notification when tapped, and slides away by itself after 4 s.
// It lives in the persistent scene on its own top canvas, so a scene load does not cut it off.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/push.h"

namespace q3d::sim {

class SimPushBanner {
  public:
    static constexpr int SortingOrder = 31000;  // above the game and a full-screen ad
    static constexpr float ShownSeconds = 4.0f;

    ~SimPushBanner();
    // Shows `n` (replacing a banner still shown); `open` runs once if the player taps it.
    void show(const PushNotification& n, std::function<void()> open);
    bool shown() const { return static_cast<bool>(banner_); }
    // Taps the banner as the player would (scripted runs and tests).
    void tap();

  private:
    void hide();

    Handle<GameObject> canvas_;
    Handle<GameObject> banner_;
    std::function<void()> open_;
};

}  // namespace q3d::sim

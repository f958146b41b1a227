#pragma once
// The slides of stack screens: in from the right with an elastic settle, out to the right
// quickly. Positions are local to the screen container; the manager sets them at start from
// the screen width.
#include <functional>

namespace q3d {

class GameObject;

class TransitionManager {
  public:
    static constexpr float enteryTime = 1.0f;
    static constexpr float exitTime = 0.25f;
    static constexpr float overShoot = 0.1f;
    static constexpr float period = 0.5f;

    // Until the screen manager measures the screen.
    static constexpr float startOffScreenXPos = 1200.0f;
    static constexpr float startOnScreenYPos = 0.0f;
    static inline float offScreenXPos = startOffScreenXPos;
    static inline float onScreenYPos = startOnScreenYPos;

    static void setPosForDevice(float yPosOnScreen, float xPosOffScreen);
    // Parks the screen at the right and slides it to x = 0; onComplete runs when it arrives.
    static void pushIn(GameObject* obj, std::function<void()> onComplete);
    static void popOut(GameObject* obj);
    static void setOffScreenPos(GameObject* obj);
};

}  // namespace q3d

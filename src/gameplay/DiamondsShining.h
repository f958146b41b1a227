#pragma once
// Twinkling diamonds on the chest screens: the stars pulse one after another, without end,
// while the glow behind them turns slowly.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class DiamondsShining : public Component {
  public:
    std::vector<Handle<GameObject>> starsList;  // the star images, in pulse order
    Handle<GameObject> diamondBkRect;           // the glow behind them
    float starTime = 0.7f;                      // seconds to grow or to shrink

    // Restarts the effect: every star from zero, the glow from where it stands.
    void startToShine();
    // Stops the stars where they are, running none of their pending steps.
    void stopAnim();

  private:
    void pulse(const Handle<GameObject>& star, bool grow, float delay);
};

}  // namespace q3d

#pragma once
// The home's lives counter: the count and the time to the next life ("4 · 29:12"), or "FULL",
// as the lives dialog's clock has it this frame.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class LifeHelper;

class LivesPill : public Component {
  public:
    Handle<Text> label;
    Handle<LifeHelper> lifeHelper;  // runs the lives clock

    // minutesLeft below 0: no countdown to show (the clock has not run, or a life just came).
    static std::string pillText(int lives, int minutesLeft, int secondsLeft);

    void lateUpdate() override;
};

}  // namespace q3d

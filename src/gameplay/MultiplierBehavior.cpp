/*
 * Counts a combo up in SetTimer() and runs its window down in fixedUpdate(), which also drives the
 * bar and the "xN" text. After a rise the refill steps come first, and the window starts to shrink
 * once they are used up.
 */
#include "gameplay/MultiplierBehavior.h"

#include <algorithm>
#include <string>

#include "gameplay/GameTimeManager.h"
#include "platform/format.h"

namespace q3d {

void MultiplierBehavior::start() {
    timer = 0.0f;
    multiplier = 1;
    if (fillImage) fillImage->fillAmount = 0.0f;
    lastTime = DateTime::utcNow();
}

void MultiplierBehavior::SetTimer() {
    const int m = multiplier;
    multiplier = m + 1;
    float window = minTime;
    // With the default values, the rise from 1 to 2 gives 0.75 * 13 = 9.75 s and the rise from 10
    // to 11 gives 3 s; from 12 on the window is minTime.
    if (m + 1 < multiplierMin) {
        window = scalar * static_cast<float>(14 - m);
        multiplierTime = window;
    }
    timer = window;
    fillTime = static_cast<float>(refillSteps);
    fillAmount = (1.0f - fillAmount) / static_cast<float>(refillSteps);
}

void MultiplierBehavior::stopTimer() {
    // Negative values skip both the refill and the countdown branch of fixedUpdate().
    timer = -1.0f;
    fillTime = -1.0f;
    if (multiplierText) multiplierText->text.clear();
    if (fillImage) fillImage->fillAmount = 0.0f;
}

void MultiplierBehavior::fixedUpdate() {
    const DateTime now = DateTime::utcNow();
    const GameTimeManager* clock = gameTimeManager.get();
    if (!clock || (!clock->stopMainTimer && !clock->isPaused)) {
        if (fillTime > 0.0f) {
            fillTime -= 1.0f;
            if (fillImage) fillImage->fillAmount = std::clamp(fillImage->fillAmount + fillAmount, 0.0f, 1.0f);
        } else if (timer > 0.0f) {
            timer -= static_cast<float>((now - lastTime).totalSeconds());
            if (fillImage && multiplierTime > 0.0f)
                fillImage->fillAmount = std::clamp(timer / multiplierTime, 0.0f, 1.0f);
        } else {
            multiplier = 1;
        }
        if (multiplierText) multiplierText->text = csFormat("x{0}", multiplier);
    }
    // Paused or stopped time never counts against the window.
    lastTime = now;
}

}  // namespace q3d

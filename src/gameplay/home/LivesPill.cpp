/*
 * Rewrites the lives label each frame, after the regular updates, from the profile's count and the
 * lives clock.
 */
#include "gameplay/home/LivesPill.h"

#include <fmt/format.h>

#include "gameplay/LifeHelper.h"
#include "storage/PlayerState.h"

namespace q3d {

std::string LivesPill::pillText(int lives, int minutesLeft, int secondsLeft) {
    // Checked first, so a full count hides any countdown.
    if (lives >= LifeHelper::maxLives) return "FULL";
    if (minutesLeft < 0) return std::to_string(lives);
    // Seconds are padded: 4, 29 and 5 give "4 · 29:05".
    return fmt::format("{} \u00B7 {}:{:02}", lives, minutesLeft, secondsLeft);
}

void LivesPill::lateUpdate() {
    const LifeHelper* clock = lifeHelper.get();
    const int minutes = clock ? clock->minutes : -1;
    const int seconds = clock ? clock->seconds : 0;
    ui::setText(label, pillText(playerState().userProfile.lives, minutes, seconds));
}

}  // namespace q3d

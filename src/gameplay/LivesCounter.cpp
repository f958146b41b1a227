/*
 * Writes the profile's lives into the label on each enable; a change while the label stays shown
 * is not picked up.
 */
#include "gameplay/LivesCounter.h"

#include <string>

#include "storage/PlayerState.h"

namespace q3d {

void LivesCounter::onEnable() { ui::setText(text, std::to_string(playerState().userProfile.lives)); }

}  // namespace q3d

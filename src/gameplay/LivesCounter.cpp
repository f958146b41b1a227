/*
 * Reads the life count on enable, not when it changes later.
 */
#include "gameplay/LivesCounter.h"

#include <string>

#include "storage/Globals.h"

namespace q3d {

void LivesCounter::onEnable() { ui::setText(text, std::to_string(globals().userProfile.lives)); }

}  // namespace q3d

#pragma once
// What the time freeze looks like: frost creeping in from the screen's edges, leaving the
// play area clear, and an icy coat over the level clock.
#include "platform/engine/GameObject.h"

namespace q3d {

// A hidden frame of frost over `root`'s edges, inside the safe area, that takes no touches.
GameObject& buildFrostBorder(GameObject& root);
// A hidden icy coat over the clock's pill, above its icon (its first child) and under its
// digits (its last).
GameObject& buildIcyClock(GameObject& clockPill);

}  // namespace q3d

#pragma once
// The home's background behind every page: the violet-to-sky gradient, a few large soft
// lights drifting in it for depth, and a vignette that darkens the edges toward the bars.
#include "platform/ui.h"

namespace q3d {

void buildHomeBackdrop(GameObject& canvas);

}  // namespace q3d

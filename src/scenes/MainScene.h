#pragma once
// The home scene "Main": a pager of five pages (shop, info, home, leaderboards, settings)
// under a bar of counters and above a row of tabs. The home page holds the play button, the
// mode switch, the free video and the star and level chests.
#include "scenes/MainSceneParts.h"

namespace q3d {

class Scene;

void buildMainScene(Scene& scene);

}  // namespace q3d

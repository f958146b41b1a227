#pragma once
// The order the game's scenes are built in. The start-up scene is 0 and the home scene 1;
// level scenes come from 2 on. Scenes outside the list (developer scenes) have -1.
#include <string_view>

namespace q3d {

int sceneBuildIndex(std::string_view sceneName);
// The build index of the loaded scene (-1 when none is loaded).
int activeSceneBuildIndex();

}  // namespace q3d

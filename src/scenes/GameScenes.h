#pragma once
// Registers the game's scenes with the engine ("Splash" first, then the home and level scenes).

namespace q3d {

void registerGameScenes();

}  // namespace q3d

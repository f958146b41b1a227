#pragma once
// The triple mode's scenes: the level scene "NewGameMode" and the home scene "Main".
namespace q3d {

void registerLevelScenes();

}  // namespace q3d

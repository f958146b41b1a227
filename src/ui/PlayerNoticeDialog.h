#pragma once
// Shows waiting player notices (storage/PlayerNotices.h) in the information dialog, one at a
// time, in every scene but the splash, which is gone before the player could read one.
namespace q3d {

class ScreensManager;

// Called every frame by the screen manager of the loaded scene.
void showWaitingPlayerNotice(ScreensManager& screens);

}  // namespace q3d

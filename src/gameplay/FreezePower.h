#pragma once
// The in-level time freeze: stops the level clock for `freezeTime` seconds under a frost
// overlay, or opens the freeze buy dialog when the player has none left. The booster is
// reported as used when the freeze ends.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class SpawnObjectsManager;
class LevelManager;

class FreezePower : public Component {
  public:
    float freezeTime = 30.0f;  // replaced by playerState().timeFreezeSecs at start
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<LevelManager> levelManager;
    Handle<GameObject> freezePanel;  // the freeze buy dialog
    Handle<Button> freezeButton;
    Handle<GameObject> freezeImage;  // the frost overlay
    Handle<GameObject> icyClock;     // frost over the level clock, shown with the overlay; may be empty

    void ClickfreezeButton();

    void start() override;

  private:
    Task freezeSequence();
};

}  // namespace q3d

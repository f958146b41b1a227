#pragma once
// The in-level hint booster: completes a group for the player through the slot bar's hint
// walk (triple mode) or by bringing a pair to the platform (pair mode), or opens the hint
// buy dialog when the player has none left.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class SpawnObjectsManager;
class GameCore;
class MatchManager;

class HintPower : public Component {
  public:
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<GameCore> gameCore;          // the triple mode's slot bar
    Handle<MatchManager> matchManager;  // the pair mode's platform
    Handle<GameObject> hintsPanel;      // the hint buy dialog
    Handle<Button> hintButton;

    void ClickHintButton();

    static constexpr float hintMoveSeconds = 0.25f;
    static constexpr float secondCopyDelay = 0.1f;

  private:
    // Pair mode: brings a whole pair (empty platform) or the held object's twin (one held);
    // false when the platform's state leaves nothing to do.
    bool useHint_2x();
};

}  // namespace q3d

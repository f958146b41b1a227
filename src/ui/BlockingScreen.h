#pragma once
// Covers the whole game for good once the player's data was deleted: a message and one
// button that opens the store page and quits. Not a stack screen; the screen manager makes
// it (showGameBlockScreen) and every later start shows it again.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class Text;

class BlockingScreen : public Component {
  public:
    static BlockingScreen* instance();
    // Whether this installation's data was deleted: the blocking screen was shown, or the
    // backend confirmed the removal (stored before anything else could run).
    static bool isGameBlocked();
    // Builds the blocking screen under parent (the scene's "Canvas").
    static GameObject& build(GameObject& parent);

    Handle<Text> msg;

    void showBlockScreen();
    void onBtnOk();

    void awake() override;
    void onDestroy() override;
};

}  // namespace q3d

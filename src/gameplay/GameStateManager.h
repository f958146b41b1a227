#pragma once
// Holds the scene's current state and moves through the tree: to the next sibling, back to
// the previous state, or home. One per scene, found (or created) on first use.
#include "gameplay/GameState.h"
#include "platform/engine/Component.h"

namespace q3d {

class GameStateManager : public Component {
  public:
    static GameStateManager& instance();

    Handle<GameState> gameStateRoot;     // activated when the manager starts
    Handle<GameState> currentGameState;  // a leaf once the tree is entered
    Handle<GameState> homeGameState;     // where nextGameState leads after the last sibling

    void start() override;
    void onApplicationQuit() override;

    void setCurrentGameState(GameState* gs);
    void popToPreviousGameState();
    // Activates the current state's next sibling; after the last one, the home state.
    void nextGameState();
    bool hasNextGameState();

  private:
    GameState* nextSibling() const;
};

}  // namespace q3d

#pragma once
// One node of a scene's state tree. Activating a node switches off the branch that was
// current, switches the node and its inactive ancestors on and descends through first
// children to a leaf, which becomes the manager's current state. Listeners of
// ChangeStateOn/ChangeStateOff (GameStateActiveToggler, scene code) show and hide the
// node's objects; they may subscribe and unsubscribe while the events are raised.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class GameStateManager;

// Passed with every switch of a node; scene content may extend it.
struct GameStateEventArgs {};

class GameState : public Component {
  public:
    using StateEvent = Event<GameState&, const GameStateEventArgs&>;

    std::string label;
    std::vector<Handle<GameState>> gameSubStates;  // the first child is entered on activation
    bool isActive = false;
    GameStateEventArgs e;
    // When left empty the scene's manager is looked up (and created if the scene has none).
    Handle<GameStateManager> gameStateManager;
    StateEvent ChangeStateOn;
    StateEvent ChangeStateOff;
    Handle<GameState> parent;             // empty for the root
    Handle<GameState> previousGameState;  // where "back" leads from here

    // Scene wiring: appends `child` to gameSubStates and makes this node its parent.
    void addSubState(GameState& child);

    void activate();  // remembers the current state as previousGameState, then switches here
    void popto();     // switches here without touching previousGameState
    void deactivate();
    void turnOnParents();
    void turnOnChildren();
    void turnOffParents();
    void turnOffChildren();
    void turnOff();  // raises ChangeStateOff only

    GameStateManager& manager();

  private:
    bool isAtOrBelow(const GameState& node) const;  // node is this one or one of its ancestors
    void switchFrom(GameState* old);
    void switchUpwards(bool on);
    void raiseOn() { ChangeStateOn.invoke(*this, e); }
    void raiseOff() { ChangeStateOff.invoke(*this, e); }
};

}  // namespace q3d

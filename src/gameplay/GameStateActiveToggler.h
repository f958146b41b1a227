#pragma once
// Shows a group of scene objects while a state is on and hides it while it is off. Bound to
// the GameState on its own object (applyToThisGameState: the objects start hidden) or to
// the listed states. It binds in awake, before any manager starts the tree, so pass the
// settings to the constructor or add it to an object that is still inactive.
#include <vector>

#include "gameplay/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class GameStateActiveToggler : public Component {
  public:
    GameStateActiveToggler() = default;
    GameStateActiveToggler(std::vector<Handle<GameObject>> objects, bool applyToOwnState,
                           std::vector<Handle<GameState>> states = {})
        : objectsToToggle(std::move(objects)),
          applyToThisGameState(applyToOwnState),
          gameStates(std::move(states)) {}

    std::vector<Handle<GameObject>> objectsToToggle;
    bool applyToThisGameState = false;
    std::vector<Handle<GameState>> gameStates;

    void awake() override;
    void onDestroy() override;

  private:
    struct Binding {
        Handle<GameState> state;
        int onId;
        int offId;
    };
    void bind(GameState& state);
    void show(bool on);
    std::vector<Binding> bindings_;
};

}  // namespace q3d

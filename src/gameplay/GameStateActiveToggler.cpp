/*
 * Turns a state's on and off events into setActive() calls on a list of objects. awake()
 * subscribes and keeps the ids in bindings_, which onDestroy() uses to unsubscribe.
 */
#include "gameplay/GameStateActiveToggler.h"

namespace q3d {

void GameStateActiveToggler::awake() {
    if (applyToThisGameState) {
        show(false);
        if (GameState* own = gameObject().getComponent<GameState>()) bind(*own);
        return;
    }
    for (const Handle<GameState>& h : gameStates) {
        if (GameState* s = h.get()) bind(*s);
    }
}

void GameStateActiveToggler::onDestroy() {
    for (const Binding& b : bindings_) {
        if (GameState* s = b.state.get()) {
            s->ChangeStateOn.unsubscribe(b.onId);
            s->ChangeStateOff.unsubscribe(b.offId);
        }
    }
    bindings_.clear();
}

void GameStateActiveToggler::bind(GameState& state) {
    // The callbacks capture this, so both ids must be kept until onDestroy() removes them;
    // otherwise a state that outlives this component would call into a destroyed object.
    const int on =
        state.ChangeStateOn.subscribe([this](GameState&, const GameStateEventArgs&) { show(true); });
    const int off =
        state.ChangeStateOff.subscribe([this](GameState&, const GameStateEventArgs&) { show(false); });
    bindings_.push_back({Handle<GameState>(&state), on, off});
}

void GameStateActiveToggler::show(bool on) {
    for (const Handle<GameObject>& h : objectsToToggle) {
        if (GameObject* o = h.get()) o->setActive(on);
    }
}

}  // namespace q3d

/*
 * Moves a tree of states from one active branch to another. Both activate and popto end in
 * switchFrom, which switches the old state's branch off, then the way up from the new node on,
 * then the path down through first children. The manager's currentGameState still names the old
 * state during the off phase and moves only in turnOnChildren, so the order of these steps
 * matters.
 */
#include "gameplay/GameState.h"

#include "gameplay/GameStateManager.h"
#include "platform/contract.h"
#include "platform/log.h"

namespace q3d {

bool GameState::isAtOrBelow(const GameState& node) const {
    // The walk starts at this node itself, so adding a node to itself counts as a loop too.
    for (const GameState* s = this; s; s = s->parent.get()) {
        if (s == &node) return true;
    }
    return false;
}

void GameState::addSubState(GameState& child) {
    // A node in two places, or above itself, makes the tree a graph: the switches would walk
    // it for ever. Release builds log it and leave the tree as it was.
    const bool placed = static_cast<bool>(child.parent);
    const bool loops = isAtOrBelow(child);
    Q3D_ASSERT(!placed, "addSubState: the state already has a parent; a state sits in one place of the tree");
    Q3D_ASSERT(!loops, "addSubState: the state is this one or above it; the tree would loop");
    if (placed || loops) {
        log::error("GameState: " + child.label + " not added under " + label +
                   ", the tree would not stay a tree");
        return;
    }
    gameSubStates.emplace_back(&child);
    child.parent = Handle<GameState>(this);
}

GameStateManager& GameState::manager() {
    if (GameStateManager* m = gameStateManager.get()) return *m;
    GameStateManager& found = GameStateManager::instance();
    gameStateManager = Handle<GameStateManager>(&found);
    return found;
}

void GameState::switchUpwards(bool on) {
    // Climbs while the parent is still in the other state: the first one already switched
    // the same way (or the root) ends the walk.
    GameState* s = this;
    // The body runs before the test, so the starting node is switched and its event raised even
    // when it is already in the wanted state.
    do {
        on ? s->raiseOn() : s->raiseOff();
        s->isActive = on;
        s = s->parent.get();
    } while (s && s->isActive != on);
}

void GameState::turnOnParents() { switchUpwards(true); }

void GameState::turnOnChildren() {
    for (GameState* s = this; s;) {
        s->raiseOn();
        s->isActive = true;
        s->manager().currentGameState = Handle<GameState>(s);
        GameState* up = s->parent.get();
        // A node with no way back of its own inherits its parent's. activate records it on the
        // entered node only, and this carries it down to the leaf, where popToPreviousGameState
        // reads it.
        if (!s->previousGameState && up && up->previousGameState)
            s->previousGameState = up->previousGameState;
        s = s->gameSubStates.empty() ? nullptr : s->gameSubStates.front().get();
    }
}

void GameState::turnOffParents() { switchUpwards(false); }

void GameState::turnOffChildren() {
    raiseOff();
    isActive = false;
    const std::vector<Handle<GameState>> children = gameSubStates;  // listeners may rewire
    for (const Handle<GameState>& c : children) {
        if (GameState* child = c.get()) child->turnOffChildren();
    }
}

void GameState::deactivate() {
    isActive = false;
    GameState* up = parent.get();
    if (!up) {
        const std::vector<Handle<GameState>> children = gameSubStates;
        for (const Handle<GameState>& c : children) {
            if (GameState* child = c.get()) child->raiseOff();
        }
    } else {
        GameState* current = manager().currentGameState.get();
        // When called on the current state, its parent matches here and the climb ends at once;
        // turnOffParents then handles the ancestors.
        if (up != (current ? current->parent.get() : nullptr)) up->deactivate();
    }
    raiseOff();
}

void GameState::switchFrom(GameState* old) {
    // If the old state is this node's parent, it stays on and the switch only goes deeper.
    if (old && old != parent.get()) {
        old->deactivate();
        old->turnOffParents();
        old->turnOffChildren();
    }
    turnOnParents();
    turnOnChildren();
}

void GameState::activate() {
    // Must be read before switchFrom, which moves currentGameState to the new leaf.
    previousGameState = manager().currentGameState;
    switchFrom(previousGameState.get());
}

void GameState::popto() { switchFrom(manager().currentGameState.get()); }

void GameState::turnOff() { raiseOff(); }

}  // namespace q3d

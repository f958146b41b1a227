/*
 * Keeps track of the scene's current state and picks where to go next, leaving the actual
 * switching to GameState's activate and popto. Both move currentGameState themselves, so code here
 * that needs the old state has to copy it first.
 */
#include "gameplay/GameStateManager.h"

#include <algorithm>

#include "platform/contract.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {

namespace {
// The manager is a scene object (gone with the engine's reset); this forgets the cached one.
const ProcessResetJoin joinedStateManager(ResetLayer::Gameplay, "GameStateManager",
                                          [] { SceneSingleton<GameStateManager>::clear(); });
}  // namespace

GameStateManager& GameStateManager::instance() {
    return SceneSingleton<GameStateManager>::instance("GameStateManager");
}

void GameStateManager::start() {
    // The root's activate descends to the first leaf; with no root set, nothing is current until
    // some state is activated.
    if (GameState* root = gameStateRoot.get()) root->activate();
}

void GameStateManager::onApplicationQuit() { SceneSingleton<GameStateManager>::clear(); }

// Only moves the handle: no events are raised and isActive stays as it was.
void GameStateManager::setCurrentGameState(GameState* gs) { currentGameState = Handle<GameState>(gs); }

void GameStateManager::popToPreviousGameState() {
    GameState* current = currentGameState.get();
    Q3D_ASSERT(current,
               "popToPreviousGameState before any state is current: set gameStateRoot or activate a state");
    if (!current) return;
    // popto leaves the target's own previousGameState alone, so repeated steps back can follow the
    // chain.
    if (GameState* back = current->previousGameState.get()) back->popto();
}

GameState* GameStateManager::nextSibling() const {
    GameState* current = currentGameState.get();
    GameState* up = current ? current->parent.get() : nullptr;
    if (!up) return nullptr;
    const auto& siblings = up->gameSubStates;
    auto it = std::find(siblings.begin(), siblings.end(), Handle<GameState>(current));
    Q3D_ASSERT(it != siblings.end(),
               "the current state is not among its parent's sub-states: link states with addSubState");
    // With siblings A, B, C and B current, the increment lands on C; with C current it reaches the
    // end and gives null.
    if (it == siblings.end() || ++it == siblings.end()) return nullptr;
    return it->get();
}

void GameStateManager::nextGameState() {
    GameState* current = currentGameState.get();
    Q3D_ASSERT(current, "nextGameState before any state is current: set gameStateRoot or activate a state");
    if (!current) return;
    GameState* next = nextSibling();
    if (!next) {
        if (GameState* home = homeGameState.get()) home->activate();
        return;
    }
    next->activate();
    // The leaf reached may hold an older way back, which turnOnChildren does not replace, so it is
    // set to the state just left.
    if (GameState* now = currentGameState.get()) now->previousGameState = Handle<GameState>(current);
}

bool GameStateManager::hasNextGameState() {
    const bool has = nextSibling() != nullptr;
    log::debug(has ? "has next" : "has no next");
    return has;
}

}  // namespace q3d

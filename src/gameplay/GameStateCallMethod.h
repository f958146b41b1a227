#pragma once
// A state node whose listeners call scene methods; it behaves exactly like GameState.
#include "gameplay/GameState.h"

namespace q3d {

class GameStateCallMethod : public GameState {};

}  // namespace q3d

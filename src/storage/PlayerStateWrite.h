#pragma once
// Write access to the player: the application core and the database manager
// (cmake/CheckLayers.cmake lists who may include this). Others change the profile through
// AppManager's operations.
#include "storage/PlayerState.h"

namespace q3d {

PlayerState& writePlayerState();

}  // namespace q3d

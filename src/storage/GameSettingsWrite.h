#pragma once
// Write access to the device settings: the settings store and the home pages where the player
// changes them (cmake/CheckLayers.cmake lists who may include this).
#include "storage/GameSettings.h"

namespace q3d {

GameSettings& writeGameSettings();

}  // namespace q3d

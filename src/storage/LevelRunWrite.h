#pragma once
// Write access to the level run: gameplay only (cmake/CheckLayers.cmake lists who may include
// this).
#include "storage/LevelRun.h"

namespace q3d {

LevelRun& writeLevelRun();

}  // namespace q3d

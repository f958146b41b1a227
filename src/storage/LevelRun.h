#pragma once
// The level being played: its row, how many levels there are, and the objects still on the
// board. Gameplay rules it (storage/LevelRunWrite.h); everyone else reads.
#include <optional>

#include "storage/GameLevel.h"

namespace q3d {

struct LevelRun {
    std::optional<GameLevel> gameLevel;
    int totalLevels = 5000;
    int remaintingObjs = 0;
};

const LevelRun& levelRun();

}  // namespace q3d

#pragma once
// One level definition. Pair-mode levels are rows of table GameLevel, triple-mode levels
// rows of GameLevel3x; both have these columns and are keyed by levelNo.
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace q3d {

struct GameLevel {
    int levelNo = 0;
    int time = 0;         // seconds on the level clock at the start
    int objCount = 0;     // kinds spawned; each three times (triple) or twice (pair)
    std::string objList;  // the level's own candidate kinds, "3,7,12,40"
    int startRange = 0;   // lower bound of the shuffle's random pick
    int endRange = 0;     // stored only
    int unlockObj = 0;    // kind this level unlocks; 0 or less: none

    static constexpr std::string_view tableName = "GameLevel";
    static constexpr std::string_view primaryKey = "levelNo";
    Q3D_FIELDS(GameLevel, levelNo, time, objCount, objList, startRange, endRange, unlockObj)
};

struct GameLevel3x : GameLevel {
    static constexpr std::string_view tableName = "GameLevel3x";
};

}  // namespace q3d

/*
 * Tells whether a reported level is plausible, by the time since the last save or by a fixed bound
 * for a first save.
 */
#include "LevelPace.h"

#include <algorithm>

namespace kova {

std::string LevelPace::impossibleJump(int from, int to, std::int64_t elapsedMicros) {
    // A negative time counts as 0, leaving only the slack. After 60 s, 30 + 6 = 36 levels are
    // allowed: 10 to 46 passes, 10 to 47 does not.
    const std::int64_t seconds = std::max<std::int64_t>(0, elapsedMicros / 1000000);
    const std::int64_t allowed = SlackLevels + seconds / MinSecondsPerLevel;
    if (static_cast<std::int64_t>(to) - from <= allowed) return "";
    return "curLevel rose by " + std::to_string(to - from) + " levels in " + std::to_string(seconds) +
           " s since the last save";
}

std::string LevelPace::impossibleStart(int level) {
    if (level <= FirstSaveLevels) return "";
    return "a first save at level " + std::to_string(level) + " is further than play can have gone";
}

}  // namespace kova

/*
 * Two checks on a save that hold no state, each answering with a reason in words or with an empty
 * string when nothing is wrong.
 */
#include "ProgressBounds.h"

#include <algorithm>

namespace kova {

std::string ProgressBounds::outOfBounds(const q3d::UserProfile& p) {
    struct Count {
        const char* name;
        int value;
        int cap;
    };
    const Count counts[] = {
        {"curLevel", p.curLevel, 5001}, {"timeFreeze", p.timeFreeze, 100000}, {"timeExt", p.timeExt, 100000},
        {"hints", p.hints, 100000},     {"magnets", p.magnets, 100000},       {"lives", p.lives, 1000},
        {"stars", p.stars, 100000000},  {"currency", p.currency, 100000000},  {"drCount", p.drCount, 100000},
        {"bnr", p.bnr, 100000000},      {"ints", p.ints, 100000000},          {"rv", p.rv, 100000000},
    };
    for (const Count& c : counts) {
        // Both ends are allowed: a curLevel of 0 or 5001 passes, -1 or 5002 does not.
        if (c.value < 0 || c.value > c.cap)
            return std::string(c.name) + " must be 0 to " + std::to_string(c.cap);
    }
    return "";
}

std::string ProgressBounds::impossibleJump(int from, int to, std::int64_t elapsedMicros) {
    // A last save stamped later than now counts as no time passed, leaving only the slack.
    const std::int64_t seconds = std::max<std::int64_t>(0, elapsedMicros / 1000000);
    // Whole steps only: 69 seconds allow 30 + 6 = 36 levels, the same as 60 seconds.
    const std::int64_t allowed = SlackLevels + seconds / MinSecondsPerLevel;
    if (static_cast<std::int64_t>(to) - from <= allowed) return "";
    return "curLevel rose by " + std::to_string(to - from) + " levels in " + std::to_string(seconds) +
           " s since the last save";
}

}  // namespace kova

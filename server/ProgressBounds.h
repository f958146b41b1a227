#pragma once
// What a saved profile may hold: counts from 0 to a cap no honest player reaches, and no more
// levels gained than the time since the last save allows.
#include <cstdint>
#include <string>

#include "protocol/UserProfile.h"

namespace kova {

struct ProgressBounds {
    // The quickest a level can be won, and the levels allowed on top (a first save, a clock
    // that is a little off).
    static constexpr std::int64_t MinSecondsPerLevel = 10;
    static constexpr int SlackLevels = 30;

    // The first count out of bounds, described; "" when every count is within them.
    static std::string outOfBounds(const q3d::UserProfile& p);
    // Why rising from level `from` to `to` within elapsedMicros is impossible; "" when it is not.
    static std::string impossibleJump(int from, int to, std::int64_t elapsedMicros);
};

}  // namespace kova

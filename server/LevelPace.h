#pragma once
// How fast a player can rise: no more levels between two saves than the time between them
// allows. Counts and texts are held to the game's own profile bounds (protocol/ProfileBounds.h).
#include <cstdint>
#include <string>

namespace kova {

struct LevelPace {
    // The quickest a level can be won, and the levels allowed on top (a first save, a clock
    // that is a little off, a few levels played offline).
    static constexpr std::int64_t MinSecondsPerLevel = 10;
    static constexpr int SlackLevels = 30;

    // Why rising from level `from` to `to` within elapsedMicros is impossible; "" when it is not.
    static std::string impossibleJump(int from, int to, std::int64_t elapsedMicros);
};

}  // namespace kova

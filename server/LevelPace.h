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
    // A player's first save may come after long offline play, and nothing says how long: it
    // may be this far on (a day or more of play), but not at the end of the game.
    static constexpr int FirstSaveLevels = 300;

    // Why rising from level `from` to `to` within elapsedMicros is impossible; "" when it is not.
    static std::string impossibleJump(int from, int to, std::int64_t elapsedMicros);
    // The same for a player's first save.
    static std::string impossibleStart(int level);
};

}  // namespace kova

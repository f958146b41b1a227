#pragma once
// The one seeded generator that level shuffles, spawn positions and the hint's random picks
// draw from, so a run with the same seed plays the same way (--seed N).
#include <cstdint>
#include <random>

namespace q3d {

class GameRandom {
  public:
    static constexpr std::uint32_t defaultSeed = 20240101u;

    static GameRandom& instance();

    void seed(std::uint32_t value);
    // Restarts the sequence for one level, from the seed, the mode and the level alone: a
    // level plays the same whatever was drawn before it.
    void startLevel(int mode, int levelNo);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

  private:
    std::uint32_t seed_ = defaultSeed;
    std::mt19937 engine_{seed_};
};

inline GameRandom& gameRandom() { return GameRandom::instance(); }

}  // namespace q3d

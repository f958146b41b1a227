#include "gameplay/triple/GameRandom.h"

namespace q3d {

GameRandom& GameRandom::instance() {
    static GameRandom random;
    return random;
}

void GameRandom::seed(std::uint32_t value) { engine_.seed(value); }

int GameRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float GameRandom::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

}  // namespace q3d

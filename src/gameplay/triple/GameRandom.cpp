/*
 * All draws advance one shared engine, so adding, dropping or reordering a draw changes the ones
 * after it. seed_ is kept apart from the engine so that startLevel can mix from it again, whatever
 * was drawn meanwhile.
 */
#include "gameplay/triple/GameRandom.h"

#include "platform/process_reset.h"

namespace q3d {

namespace {
// A reset forgets a seed given with --seed: a fresh process plays from the default one.
const ProcessResetJoin joined(ResetLayer::Gameplay, "GameRandom",
                              [] { GameRandom::instance().seed(GameRandom::defaultSeed); });
}  // namespace

GameRandom& GameRandom::instance() {
    static GameRandom random;
    return random;
}

void GameRandom::seed(std::uint32_t value) {
    seed_ = value;
    engine_.seed(value);
}

void GameRandom::startLevel(int mode, int levelNo) {
    std::seed_seq mixed{seed_, static_cast<std::uint32_t>(mode), static_cast<std::uint32_t>(levelNo)};
    engine_.seed(mixed);
}

int GameRandom::range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so it leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float GameRandom::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

}  // namespace q3d

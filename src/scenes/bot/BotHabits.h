#pragma once
// How a bot model times its taps and when it slips. It draws from its own generator,
// restarted at every level from the seed, the mode and the level, so a model plays a level
// the same way whatever came before, and the game's own random sequence is never touched.
#include <cstddef>
#include <cstdint>
#include <random>

#include "app/LaunchOptions.h"

namespace q3d {

class BotHabits {
  public:
    // `pace` is the steady model's gap; the other models keep their own.
    BotHabits(BotModel model, double pace, std::uint32_t seed) : model_(model), pace_(pace), seed_(seed) {}

    void startLevel(int mode, int levelNo);
    // Seconds of game time to wait after a tap before the next one.
    double nextGap();
    // Whether this tap goes to a random object in sight instead of the considered choice.
    bool slips();
    // An index below n (n > 0), for the random object of a slip.
    std::size_t pick(std::size_t n);

    BotModel model() const { return model_; }

    // A careful person: a tap every 0.8-1.5 s. A sloppy one: 1.0-2.2 s, one tap in six at random.
    static constexpr double carefulGapMin = 0.8;
    static constexpr double carefulGapMax = 1.5;
    static constexpr double sloppyGapMin = 1.0;
    static constexpr double sloppyGapMax = 2.2;
    static constexpr double sloppySlipChance = 1.0 / 6.0;

  private:
    BotModel model_;
    double pace_;
    std::uint32_t seed_;
    std::mt19937 random_{seed_};
};

}  // namespace q3d

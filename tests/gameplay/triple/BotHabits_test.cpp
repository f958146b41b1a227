// The bot models' timing and slips: inside their ranges, and the same again from the same
// seed and level, whatever was drawn before.
#include <gtest/gtest.h>

#include <vector>

#include "scenes/bot/BotHabits.h"

namespace q3d {
namespace {

// Inclusive bounds for one model. Where the lower and upper bounds are equal, the value is pinned:
// Steady must keep its gap of 1.2, and two zero slip shares allow no slip at all.
struct ModelCase {
    BotModel model;
    double gapMin, gapMax;
    double slipsMin, slipsMax;  // share of slipped taps over many draws
};

TEST(BotHabitsTest, EachModelKeepsItsGapsAndSlips) {
    const std::vector<ModelCase> cases = {
        {BotModel::Steady, 1.2, 1.2, 0.0, 0.0},
        {BotModel::Careful, BotHabits::carefulGapMin, BotHabits::carefulGapMax, 0.0, 0.0},
        {BotModel::Sloppy, BotHabits::sloppyGapMin, BotHabits::sloppyGapMax, 0.12, 0.21},
    };
    for (const ModelCase& c : cases) {
        BotHabits habits(c.model, 1.2, 3);
        habits.startLevel(800, 40);
        constexpr int kDraws = 2000;
        // Both start far outside the expected gaps, so the first draw replaces them.
        double lo = 1e9, hi = -1e9, sum = 0.0;
        int slips = 0;
        for (int i = 0; i < kDraws; ++i) {
            const double g = habits.nextGap();
            lo = std::min(lo, g);
            hi = std::max(hi, g);
            sum += g;
            if (habits.slips()) ++slips;
        }
        const char* name = botModelName(c.model);
        EXPECT_GE(lo, c.gapMin) << name;
        EXPECT_LE(hi, c.gapMax) << name;
        // Spread over the range, not stuck at one end.
        EXPECT_NEAR(sum / kDraws, (c.gapMin + c.gapMax) / 2, 0.05) << name;
        // For Sloppy the shares mean between 240 and 420 slips in 2000 taps.
        EXPECT_GE(slips, c.slipsMin * kDraws) << name;
        EXPECT_LE(slips, c.slipsMax * kDraws) << name;
    }
}

// Records gap, slip and pick as numbers in one list, so two runs can be compared with a single
// equality. The fixed order of the three calls is part of what must repeat.
std::vector<double> draws(BotHabits& habits, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(habits.nextGap());
        out.push_back(habits.slips() ? 1.0 : 0.0);
        out.push_back(static_cast<double>(habits.pick(9)));
    }
    return out;
}

TEST(BotHabitsTest, ALevelRepeatsFromTheSeedWhateverCameBefore) {
    BotHabits fresh(BotModel::Sloppy, 0.0, 7);
    fresh.startLevel(800, 12);
    const std::vector<double> first = draws(fresh, 50);

    BotHabits played(BotModel::Sloppy, 0.0, 7);
    played.startLevel(800, 11);
    // Uses up 37 rounds on another level, so the match below holds only if startLevel begins the
    // sequence afresh.
    draws(played, 37);
    played.startLevel(800, 12);
    EXPECT_EQ(draws(played, 50), first);

    BotHabits otherSeed(BotModel::Sloppy, 0.0, 8);
    otherSeed.startLevel(800, 12);
    EXPECT_NE(draws(otherSeed, 50), first);
    BotHabits otherMode(BotModel::Sloppy, 0.0, 7);
    // Seed and level number equal those of the first run, and only the 800 has changed.
    otherMode.startLevel(900, 12);
    EXPECT_NE(draws(otherMode, 50), first);
}

}  // namespace
}  // namespace q3d

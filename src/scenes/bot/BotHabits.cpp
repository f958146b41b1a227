/*
 * Draws waits, slips and random picks from one shared generator, so the order of calls after
 * startLevel decides what each of them returns.
 */
#include "scenes/bot/BotHabits.h"

namespace q3d {

namespace {
// Keeps the bot's sequence apart from the game's, which is seeded from the same three values.
constexpr std::uint32_t kBotStream = 0xB07u;
}  // namespace

void BotHabits::startLevel(int mode, int levelNo) {
    std::seed_seq mixed{seed_, static_cast<std::uint32_t>(mode), static_cast<std::uint32_t>(levelNo),
                        kBotStream};
    random_.seed(mixed);
}

double BotHabits::nextGap() {
    switch (model_) {
        case BotModel::Careful:
            return std::uniform_real_distribution<double>(carefulGapMin, carefulGapMax)(random_);
        case BotModel::Sloppy:
            return std::uniform_real_distribution<double>(sloppyGapMin, sloppyGapMax)(random_);
        case BotModel::Steady:
            break;
    }
    return pace_;
}

bool BotHabits::slips() {
    // Returning before the draw keeps the other models' sequence free of slip numbers.
    if (model_ != BotModel::Sloppy) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < sloppySlipChance;
}

std::size_t BotHabits::pick(std::size_t n) {
    // Both bounds are included: n = 4 gives 0 to 3. At n = 0 the subtraction would wrap, so
    // callers rule out an empty list first.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

}  // namespace q3d

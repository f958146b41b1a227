/*
 * Turns a UTC time into week and month keys and into microseconds.
 */
#include "BoardPeriods.h"

#include <fmt/format.h>

namespace kova {

std::string BoardPeriods::week(q3d::DateTime utc) {
    // Sunday is day 0, so it gives (0 + 6) % 7 = 6 days back to Monday.
    const int sinceMonday = (static_cast<int>(utc.dayOfWeek()) + 6) % 7;
    return fmt::format("W{}", utc.date().addDays(-sinceMonday).toString().substr(0, 10));
}

std::string BoardPeriods::month(q3d::DateTime utc) {
    return fmt::format("M{:04}-{:02}", utc.year(), utc.month());
}

std::int64_t BoardPeriods::micros(q3d::DateTime utc) { return (utc.ticks() - q3d::UnixEpochTicks) / 10; }

}  // namespace kova

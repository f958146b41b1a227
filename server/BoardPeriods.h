#pragma once
// The calendar periods the weekly and monthly boards count in, in UTC: weeks start on
// Monday 00:00, months on the 1st. A new period is an empty board.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

namespace kova {

struct BoardPeriods {
    static std::string week(q3d::DateTime utc);   // "W2026-12-21": the week's Monday
    static std::string month(q3d::DateTime utc);  // "M2026-12"
    // Microseconds since the Unix epoch: the order in which scores were reached.
    static std::int64_t micros(q3d::DateTime utc);
};

}  // namespace kova

/*
 * Checks the virtual and system clocks and the guard that swaps the one returned by clock().
 * Virtual time and zone change only through calls on the object, while SystemClock takes its zone
 * from TZ. Both the installed clock and TZ belong to the whole process, so each change is undone
 * before its test ends.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace q3d {
namespace {

TEST(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    VirtualClock v;
    EXPECT_EQ(v.utcNowTicks(), VirtualClock::DefaultStartTicks);
    v.advance(1.5);
    // One tick: 1.5 s is 15,000,000 ticks and this adds 1. Taking the 1.5 s back must leave
    // exactly 1, so no rounding error may build up.
    v.advance(0.0000001);
    EXPECT_EQ(v.utcNowTicks(), VirtualClock::DefaultStartTicks + 15'000'001);
    v.advance(-1.5);
    EXPECT_EQ(v.utcNowTicks(), VirtualClock::DefaultStartTicks + 1);
}

TEST(ClockTest, ScopedClockInstallsAndRestoresTheProcessClock) {
    Clock* before = &clock();
    {
        VirtualClock v(42);
        ScopedClock guard(v);
        EXPECT_EQ(clock().utcNowTicks(), 42);
        {
            VirtualClock inner(7);
            ScopedClock nested(inner);
            EXPECT_EQ(clock().utcNowTicks(), 7);
        }
        EXPECT_EQ(clock().utcNowTicks(), 42);
    }
    EXPECT_EQ(&clock(), before);
}

TEST(ClockTest, NamedZoneFollowsDaylightSavingAndLeavesTzAlone) {
    const char* tzBefore = std::getenv("TZ");
    const std::string saved = tzBefore ? tzBefore : "<unset>";
    VirtualClock v;
    v.setTimeZone("America/New_York");
    const std::int64_t jan = VirtualClock::DefaultStartTicks;                   // 2024-01-01
    // 2024 is a leap year, so January to June have 182 days. The 64-bit factor keeps the product
    // from overflowing int.
    const std::int64_t jul = jan + std::int64_t{182} * 86400 * TicksPerSecond;  // 2024-07-01
    EXPECT_EQ(v.utcOffsetSeconds(jan), -5 * 3600);
    EXPECT_EQ(v.utcOffsetSeconds(jul), -4 * 3600);
    v.setUtcOffsetMinutes(-90);
    EXPECT_EQ(v.utcOffsetSeconds(jul), -90 * 60);
    const char* tzAfter = std::getenv("TZ");
    EXPECT_EQ(tzAfter ? std::string(tzAfter) : "<unset>", saved);
}

TEST(ClockTest, SystemClockReadsTheTzEnvironmentOnEveryCall) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether TZ was set.
    const std::string saved = old ? old : "";
    SystemClock sys;
    setenv("TZ", "Asia/Kolkata", 1);
    EXPECT_EQ(sys.utcOffsetSeconds(sys.utcNowTicks()), 5 * 3600 + 1800);
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(sys.utcOffsetSeconds(sys.utcNowTicks()), 0);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
}

}  // namespace
}  // namespace q3d

#pragma once
// The wall clock: "now" as UTC ticks and the local time zone's offset. Every reading of the
// real date and time in the game goes through clock(); nothing else calls the system clock.
// Tests and headless runs install a VirtualClock that moves only when told to.
#include <cstdint>
#include <string>

namespace q3d {

// 100-nanosecond ticks since 0001-01-01 00:00:00, the unit DateTime counts in.
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
// Ticks at 1970-01-01 00:00:00 UTC.
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

class Clock {
  public:
    virtual ~Clock() = default;
    // The current instant in UTC ticks.
    virtual std::int64_t utcNowTicks() const = 0;
    // Local time minus UTC, in seconds, at the given UTC instant (daylight saving included).
    virtual std::int64_t utcOffsetSeconds(std::int64_t utcTicks) const = 0;
};

// The system clock and the zone of the TZ environment variable / /etc/localtime, re-read on
// every call so a zone change on the device shows at once.
class SystemClock final : public Clock {
  public:
    std::int64_t utcNowTicks() const override;
    std::int64_t utcOffsetSeconds(std::int64_t utcTicks) const override;
};

// A settable clock for tests and headless runs. The zone is either a fixed offset or a zone
// name from the system database (e.g. "America/New_York"), whose rules include DST.
class VirtualClock final : public Clock {
  public:
    // 2024-01-01 00:00:00 UTC: a fixed, ordinary start so runs are reproducible.
    static constexpr std::int64_t DefaultStartTicks = 638'396'640'000'000'000;

    explicit VirtualClock(std::int64_t startUtcTicks = DefaultStartTicks, int utcOffsetMinutes = 0)
        : nowTicks_(startUtcTicks), fixedOffsetSeconds_(std::int64_t{utcOffsetMinutes} * 60) {}

    std::int64_t utcNowTicks() const override { return nowTicks_; }
    std::int64_t utcOffsetSeconds(std::int64_t utcTicks) const override;

    void setUtcNowTicks(std::int64_t ticks) { nowTicks_ = ticks; }
    // Moves the clock forward (or back, for a negative value) by the given seconds.
    void advance(double seconds);

    void setUtcOffsetMinutes(int minutes);
    void setTimeZone(const std::string& tzName);
    const std::string& timeZone() const { return tzName_; }

  private:
    std::int64_t nowTicks_;
    std::int64_t fixedOffsetSeconds_;
    std::string tzName_;  // empty: the fixed offset applies
};

// The process-wide clock: the system clock unless another one is installed.
Clock& clock();
// Installs a clock (the caller keeps ownership and keeps it alive while installed);
// nullptr restores the system clock. Returns the clock that was installed before.
Clock* setClock(Clock* clock);

// Installs a clock for the lifetime of a scope (tests).
class ScopedClock {
  public:
    explicit ScopedClock(Clock& clock) : previous_(setClock(&clock)) {}
    ~ScopedClock() { setClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

  private:
    Clock* previous_;
};

}  // namespace q3d

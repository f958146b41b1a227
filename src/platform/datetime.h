#pragma once
// Calendar date-times counted in 100-ns ticks since 0001-01-01 00:00:00, with a kind that
// says how to read them: Local (the device's zone; every "now" of the game), Utc, or
// Unspecified (parsed from text without a zone, e.g. the backend's clock). Arithmetic and
// comparisons work on the ticks and ignore the kind.
//
// Text form everywhere (database, backend): "yyyy-MM-dd HH:mm:ss". Preference store form:
// the decimal text of toBinary(), which round-trips both kinds exactly.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace q3d {

class PreferenceStore;

enum class DateTimeKind { Unspecified, Utc, Local };

// Sunday = 0 ... Saturday = 6.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A signed duration in ticks.
struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr TimeSpan fromSeconds(double s) { return {roundTicks(s * TicksPerSecond)}; }
    static constexpr TimeSpan fromMinutes(double m) { return fromSeconds(m * 60.0); }
    static constexpr TimeSpan fromHours(double h) { return fromSeconds(h * 3600.0); }
    static constexpr TimeSpan fromDays(double d) { return fromSeconds(d * 86400.0); }

    constexpr double totalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    constexpr double totalMinutes() const { return totalSeconds() / 60.0; }
    constexpr double totalHours() const { return totalSeconds() / 3600.0; }
    constexpr double totalDays() const { return totalSeconds() / 86400.0; }

    // Whole components, truncated toward zero as a duration's parts are.
    constexpr int days() const { return int(ticks / (TicksPerSecond * 86400)); }
    constexpr int hours() const { return int(ticks / (TicksPerSecond * 3600) % 24); }
    constexpr int minutes() const { return int(ticks / (TicksPerSecond * 60) % 60); }
    constexpr int seconds() const { return int(ticks / TicksPerSecond % 60); }

    constexpr TimeSpan operator-() const { return {-ticks}; }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  private:
    static constexpr std::int64_t roundTicks(double t) {
        // Halves away from zero; std::llround would do, but it is not constexpr.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return t < 0 ? -std::int64_t(-t + 0.5) : std::int64_t(t + 0.5);
    }
};

class DateTime {
  public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;  // 0001-01-01 00:00:00, unspecified
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Fields out of range (month 13, 25:00) give 0001-01-01 00:00:00.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Local time of clock().
    static DateTime now();
    static DateTime utcNow();
    // "2001-01-01 00:00:00": the value that stands for "never" in records and the backend.
    static constexpr DateTime never() { return DateTime(631'139'040'000'000'000); }

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    DayOfWeek dayOfWeek() const;
    int dayOfYear() const;  // 1..366
    DateTime date() const;  // the same day at 00:00:00, same kind
    TimeSpan timeOfDay() const;

    // Conversions through clock()'s zone. Unspecified counts as local for toUniversalTime()
    // and as UTC for toLocalTime(), as the platform convention has it.
    DateTime toUniversalTime() const;
    DateTime toLocalTime() const;

    // 64-bit binary form: Local = UTC ticks with the top bit set (a negative number);
    // Utc = ticks with bit 62 set; Unspecified = the plain ticks.
    std::int64_t toBinary() const;
    // Reading a Local binary converts the instant to the device's current zone. nullopt when
    // the ticks are out of range.
    static std::optional<DateTime> fromBinary(std::int64_t data);

    std::string toString() const;      // "yyyy-MM-dd HH:mm:ss"
    std::string toTimeString() const;  // "HH:mm:ss"
    // "yyyy-MM-dd HH:mm:ss" (also "yyyy-MM-ddTHH:mm:ss" and a bare "yyyy-MM-dd"); surrounding
    // blanks allowed, fractions of a second ignored. The result is Unspecified.
    static std::optional<DateTime> parse(std::string_view text);
    // "HH:mm:ss" (or "HH:mm") as a time of day.
    static std::optional<TimeSpan> parseTimeOfDay(std::string_view text);

    DateTime addTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
    DateTime addSeconds(double s) const { return *this + TimeSpan::fromSeconds(s); }
    DateTime addMinutes(double m) const { return *this + TimeSpan::fromMinutes(m); }
    DateTime addHours(double h) const { return *this + TimeSpan::fromHours(h); }
    DateTime addDays(double d) const { return *this + TimeSpan::fromDays(d); }

    friend DateTime operator+(DateTime t, TimeSpan d) { return t.addTicks(d.ticks); }
    friend DateTime operator-(DateTime t, TimeSpan d) { return t.addTicks(-d.ticks); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks_ - b.ticks_}; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr std::string_view NeverDateTimeText = "2001-01-01 00:00:00";

// Date-times in the preference store: the decimal text of toBinary().
void setDateTime(PreferenceStore& prefs, const std::string& key, const DateTime& value);
// The stored value, or defaultValue when the key is missing or does not hold a binary
// date-time.
DateTime getDateTime(const PreferenceStore& prefs, const std::string& key, const DateTime& defaultValue);

}  // namespace q3d

/*
 * Implements DateTime as 100-nanosecond ticks since 0001-01-01 plus a kind, working out the
 * calendar fields on each call. Dates go through daysFromCivil() and its inverse civilFromDays(),
 * which count days from 1970; UnixEpochDays shifts between that and the ticks' own start. Zone
 * conversions ask clock() for the offset, so an installed clock governs them as well as now().
 * parse() and fromBinary() answer bad input with nullopt, which getDateTime() turns into the
 * caller's default.
 */
#include "platform/datetime.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "platform/prefs.h"

namespace q3d {
namespace {

constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;
// The top two bits of a stored value carry the kind and the lower 62 the ticks; with neither flag
// set the kind is Unspecified.
constexpr std::uint64_t LocalFlag = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t UtcFlag = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// A local binary stores UTC ticks, which can fall just below zero near 0001-01-01; those
// wrap around this ceiling.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000LL;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day comes last and shifts no later month; January
    // and February belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: -1 gives -400 / 400 =
    // -1, not era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The fraction yields the days before a month counted from March: April is 1, giving 155 / 5 =
    // 31, and May is 2, giving 308 / 5 = 61.
    const unsigned doy = (153 * unsigned(m + (m > 2 ? -3 : 9)) + 2) / 5 + unsigned(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, the year in it 369 and the day of the year 306, so doe is
    // 135080 and 584388 + 135080 - 719468 = 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil {
    int year, month, day;
};

constexpr Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out so that dividing by 365 gives the year. On an era's last day,
    // 146096, this is 146096 - 100 + 4 - 1 = 145999, hence year 399; without the corrections it
    // would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March start: day 306 gives mp 10, which is January, and the year goes up by one
    // again.
    return {int(std::int64_t(yoe) + era * 400 + (m <= 2)), int(m), int(d)};
}

constexpr bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int daysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

Civil civilOf(std::int64_t ticks) { return civilFromDays(ticks / TicksPerDay - UnixEpochDays); }

std::int64_t utcOffsetTicks(std::int64_t utcTicks) {
    return clock().utcOffsetSeconds(utcTicks) * TicksPerSecond;
}

// Local wall-clock ticks to UTC. The offset depends on the UTC instant we are looking for,
// so take it at a first guess and correct once (exact except inside a DST gap or overlap).
std::int64_t localToUtc(std::int64_t localTicks) {
    // New York went to summer time at 07:00 UTC on 2024-03-10. For local 03:30 that day the first
    // lookup finds -5 hours and guesses 08:30 UTC; the offset there is -4 hours, which gives the
    // right 07:30 UTC.
    std::int64_t guess = localTicks - utcOffsetTicks(localTicks);
    return localTicks - utcOffsetTicks(guess);
}

std::int64_t clampTicks(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, DateTime::MaxTicks); }

// A small cursor over the text being parsed.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    bool atEnd() const { return i >= s.size(); }
    bool take(char c) {
        if (atEnd() || s[i] != c) return false;
        ++i;
        return true;
    }
    // minDigits..maxDigits decimal digits.
    std::optional<int> number(int minDigits, int maxDigits) {
        int value = 0, n = 0;
        // Stops at maxDigits, which also keeps value from overflowing; a surplus digit then fails
        // the caller's next separator, as in 12345-01-01.
        while (!atEnd() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i++] - '0');
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return value;
    }
    void skipFraction() {
        if (take('.'))
            while (!atEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// "HH:mm[:ss[.fff]]" at the reader's position.
std::optional<TimeSpan> readTime(Reader& r) {
    auto h = r.number(1, 2);
    if (!h || !r.take(':')) return std::nullopt;
    auto mi = r.number(1, 2);
    if (!mi) return std::nullopt;
    int s = 0;
    if (r.take(':')) {
        auto sec = r.number(1, 2);
        if (!sec) return std::nullopt;
        s = *sec;
        // Fractions are passed over, not rounded: 12:30:15.999 reads as 12:30:15.
        r.skipFraction();
    }
    if (*h > 23 || *mi > 59 || s > 59) return std::nullopt;
    return TimeSpan{(std::int64_t{*h} * 3600 + std::int64_t{*mi} * 60 + s) * TicksPerSecond};
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    // Out-of-range parts leave ticks_ at its initial value instead of rolling over. The month is
    // tested before daysInMonth(), which uses it as a table index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return;
    ticks_ = (daysFromCivil(year, month, day) + UnixEpochDays) * TicksPerDay +
             (std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second) * TicksPerSecond;
}

DateTime DateTime::utcNow() { return DateTime(clock().utcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::now() { return utcNow().toLocalTime(); }

int DateTime::year() const { return civilOf(ticks_).year; }
int DateTime::month() const { return civilOf(ticks_).month; }
int DateTime::day() const { return civilOf(ticks_).day; }
int DateTime::hour() const { return int(ticks_ / (TicksPerSecond * 3600) % 24); }
int DateTime::minute() const { return int(ticks_ / (TicksPerSecond * 60) % 60); }
int DateTime::second() const { return int(ticks_ / TicksPerSecond % 60); }
int DateTime::millisecond() const { return int(ticks_ / (TicksPerSecond / 1000) % 1000); }

// 0001-01-01 was a Monday.
DayOfWeek DateTime::dayOfWeek() const { return DayOfWeek(int((ticks_ / TicksPerDay + 1) % 7)); }

int DateTime::dayOfYear() const {
    return int(ticks_ / TicksPerDay - DateTime(year(), 1, 1).ticks_ / TicksPerDay) + 1;
}

DateTime DateTime::date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

TimeSpan DateTime::timeOfDay() const { return {ticks_ % TicksPerDay}; }

DateTime DateTime::toUniversalTime() const {
    // An Unspecified value is taken as local time here, whereas toLocalTime() takes it as UTC.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(clampTicks(localToUtc(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::toLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(clampTicks(ticks_ + utcOffsetTicks(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::toBinary() const {
    switch (kind_) {
        case DateTimeKind::Local: {
            // Storing UTC keeps the instant when the zone changes; fromBinary() applies the offset
            // in force when the value is read.
            std::int64_t utc = localToUtc(ticks_);
            if (utc < 0) utc += TicksCeiling;
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LocalFlag);
        }
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | UtcFlag);
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

std::optional<DateTime> DateTime::fromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    if (bits & LocalFlag) {
        // Undoes the wrap in toBinary(): a value one below the ceiling becomes -1 again.
        if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
        // Up to a day outside the range is let through, because the zone offset may bring it back
        // inside; clampTicks() cuts off the rest.
        if (ticks < -TicksPerDay || ticks > MaxTicks + TicksPerDay) return std::nullopt;
        return DateTime(clampTicks(ticks + utcOffsetTicks(ticks)), DateTimeKind::Local);
    }
    if (ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, (bits & UtcFlag) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// Drops the kind and anything below a second, so setDateTime() stores toBinary() instead.
std::string DateTime::toString() const {
    const Civil c = civilOf(ticks_);
    return fmt::format("{:04}-{:02}-{:02} {}", c.year, c.month, c.day, toTimeString());
}

std::string DateTime::toTimeString() const {
    return fmt::format("{:02}:{:02}:{:02}", hour(), minute(), second());
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Reader r{trim(text)};
    auto y = r.number(4, 4);
    if (!y || !r.take('-')) return std::nullopt;
    auto mo = r.number(1, 2);
    if (!mo || !r.take('-')) return std::nullopt;
    auto d = r.number(1, 2);
    if (!d || *y < 1 || *mo < 1 || *mo > 12 || *d < 1 || *d > daysInMonth(*y, *mo)) return std::nullopt;
    DateTime day(*y, *mo, *d);
    if (r.atEnd()) return day;
    if (!r.take(' ') && !r.take('T')) return std::nullopt;
    auto time = readTime(r);
    // Text left after the time, such as a zone letter Z, fails the parse rather than being
    // ignored.
    if (!time || !r.atEnd()) return std::nullopt;
    return day + *time;
}

std::optional<TimeSpan> DateTime::parseTimeOfDay(std::string_view text) {
    Reader r{trim(text)};
    auto time = readTime(r);
    if (!time || !r.atEnd()) return std::nullopt;
    return time;
}

void setDateTime(PreferenceStore& prefs, const std::string& key, const DateTime& value) {
    // Local values have the top bit set, so they are stored as negative numbers.
    prefs.setString(key, std::to_string(value.toBinary()));
}

DateTime getDateTime(const PreferenceStore& prefs, const std::string& key, const DateTime& defaultValue) {
    if (!prefs.hasKey(key)) return defaultValue;
    const std::string text = prefs.getString(key);
    std::int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be one number: "12x" gives the default, not 12.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return defaultValue;
    return DateTime::fromBinary(binary).value_or(defaultValue);
}

}  // namespace q3d

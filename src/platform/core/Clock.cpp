#include "platform/clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace q3d {
namespace {

std::time_t toTimeT(std::int64_t utcTicks) {
    std::int64_t t = utcTicks - UnixEpochTicks;
    std::int64_t s = t / TicksPerSecond;
    if (t % TicksPerSecond < 0) --s;  // floor, so instants before 1970 land in the right second
    return static_cast<std::time_t>(s);
}

// Offset of the zone currently named by TZ (or /etc/localtime). tzset() first: localtime_r
// alone may keep a zone read earlier.
std::int64_t localOffset(std::int64_t utcTicks) {
    tzset();
    std::time_t t = toTimeT(utcTicks);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// Runs localOffset under another TZ value and puts the old one back.
std::int64_t offsetInZone(const std::string& tzName, std::int64_t utcTicks) {
    const char* old = std::getenv("TZ");
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", tzName.c_str(), 1);
    std::int64_t offset = localOffset(utcTicks);
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    return offset;
}

SystemClock& systemClock() {
    static SystemClock clock;  // kept by a process reset: the program's set-up
    return clock;
}

Clock* installed = nullptr;

}  // namespace

std::int64_t SystemClock::utcNowTicks() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return UnixEpochTicks + std::int64_t{ts.tv_sec} * TicksPerSecond + ts.tv_nsec / 100;
}

std::int64_t SystemClock::utcOffsetSeconds(std::int64_t utcTicks) const { return localOffset(utcTicks); }

std::int64_t VirtualClock::utcOffsetSeconds(std::int64_t utcTicks) const {
    return tzName_.empty() ? fixedOffsetSeconds_ : offsetInZone(tzName_, utcTicks);
}

void VirtualClock::advance(double seconds) { nowTicks_ += std::llround(seconds * double(TicksPerSecond)); }

void VirtualClock::setUtcOffsetMinutes(int minutes) {
    fixedOffsetSeconds_ = std::int64_t{minutes} * 60;
    tzName_.clear();
}

void VirtualClock::setTimeZone(const std::string& tzName) { tzName_ = tzName; }

Clock& clock() { return installed ? *installed : systemClock(); }

Clock* setClock(Clock* clock) {
    Clock* previous = installed;
    installed = clock;
    return previous;
}

}  // namespace q3d

/*
 * Holds the program's active clock and converts between wall milliseconds and calendar fields. The
 * system clock is active until a ManualClock swaps itself in. Local times take their zone offset
 * from the active clock too, so a ManualClock also decides what is local.
 */
#include "base/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "base/number.h"

namespace apsis {
namespace {

namespace chrono = std::chrono;

class SystemClock final : public Clock {
public:
    std::int64_t tickMs() const override { return inMs(chrono::steady_clock::now() - start_); }
    std::int64_t wallMs() const override { return inMs(chrono::system_clock::now().time_since_epoch()); }

    int zoneOffsetMinutes(std::int64_t wall_ms) const override {
        const auto seconds = static_cast<std::time_t>(wall_ms / kMsPerSecond);
        std::tm local{};
        // tm_gmtoff counts seconds east of UTC. A time that cannot be converted is treated as UTC.
        return localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff / 60) : 0;
    }

private:
    template <class Duration>
    static std::int64_t inMs(Duration duration) {
        return chrono::duration_cast<chrono::milliseconds>(duration).count();
    }

    chrono::steady_clock::time_point start_ = chrono::steady_clock::now();
};

const SystemClock system_clock;
const Clock* active_clock = &system_clock;

// The standard calendar ends near the year 32767; times from outside are held well within it.
constexpr int kLastYear = 30'000;
// Leap days are left out, so this reaches from 1970 to about the year 31950.
constexpr std::int64_t kFarthestMs = kLastYear * 365 * kMsPerDay;

std::int64_t withinCalendar(std::int64_t wall_ms) {
    return std::clamp(wall_ms, -kFarthestMs, kFarthestMs);
}

std::int64_t zoneOffsetMs(std::int64_t wall_ms) {
    return active_clock->zoneOffsetMinutes(wall_ms) * kMsPerMinute;
}

}  // namespace

const Clock& currentClock() {
    return *active_clock;
}

ManualClock::ManualClock(std::int64_t wall_ms, int zone_offset_minutes)
    : replaced_(std::exchange(active_clock, this)),
      start_wall_ms_(wall_ms),
      zone_offset_minutes_(zone_offset_minutes) {}

ManualClock::~ManualClock() {
    // Puts back the clock that was active before this one, so nested ManualClocks must be
    // destroyed in the reverse order of their creation.
    active_clock = replaced_;
}

std::int64_t ManualClock::tickMs() const {
    // Sixty ticks must make a whole second although their sum falls a hair short of it.
    constexpr double kRoundingSlack = 1e-3;
    return toInt64(elapsed_ms_ + kRoundingSlack);
}

DateTime DateTime::utc(std::int64_t wall_ms) {
    const chrono::sys_time<chrono::milliseconds> moment{chrono::milliseconds(withinCalendar(wall_ms))};
    // floor rounds towards the past, which keeps the time of day from going negative before 1970:
    // -1 ms becomes 23:59:59.999 on 31 December 1969.
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const std::int64_t ms = (moment - midnight).count();
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(ms / kMsPerHour),
            .minute = static_cast<int>(ms % kMsPerHour / kMsPerMinute),
            .second = static_cast<int>(ms % kMsPerMinute / kMsPerSecond),
            .millisecond = static_cast<int>(ms % kMsPerSecond),
            .weekday = static_cast<int>(chrono::weekday(midnight).c_encoding())};
}

DateTime DateTime::local(std::int64_t wall_ms) {
    wall_ms = withinCalendar(wall_ms);
    return utc(wall_ms + zoneOffsetMs(wall_ms));
}

std::int64_t DateTime::utcToWallMs() const {
    constexpr std::int64_t kLastMonth = kLastYear * 12;
    // Months are counted from January of year 0, so a month out of range carries into the year:
    // month 13 of 2024 gives 24300, which is January 2025.
    const std::int64_t months = std::clamp(std::int64_t{year} * 12 + month - 1, -kLastMonth, kLastMonth);
    const auto first_day = (chrono::year(0) / 1 + chrono::months(static_cast<int>(months))) / 1;
    // The day is added as a plain count from the first of the month, so 30 February 2025 becomes 2
    // March.
    const std::int64_t days = std::int64_t{chrono::sys_days(first_day).time_since_epoch().count()} + day - 1;
    return days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond + millisecond;
}

std::int64_t DateTime::localToWallMs() const {
    // The offset depends on the moment sought; a first guess is near enough to find the right one.
    const std::int64_t as_utc = utcToWallMs();
    // Where UTC+1 becomes UTC+2 at 01:00 UTC, local 01:30 is first taken to be at +2, which gives
    // 23:30 UTC. The offset there is +1, so the result is 00:30 UTC.
    return as_utc - zoneOffsetMs(as_utc - zoneOffsetMs(as_utc));
}

}  // namespace apsis

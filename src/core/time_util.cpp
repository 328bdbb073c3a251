// Clocks and cooldowns. The texts are in time_format.cpp.
#include "core/time_util.h"

#include <map>

#include "base/clock.h"
#include "base/number.h"
#include "core/interfaces.h"
#include "core/mixins.h"

namespace apsis {
namespace {

constexpr std::string_view kCooldownDomain = "timeutil";
constexpr int kWeekOfNewYear = 52;

// Wall time minus tick time, taken at the first request for a timestamp and kept until `reset`.
std::optional<std::int64_t> initial_shift;
// The end of each named cooldown, on the scale of `getTimestampMs`. `spanCheckElapsed` and
// `spanAdvanceElapse` share these names.
std::map<std::string, std::int64_t> deadlines_ms;

}  // namespace

std::int64_t zunTimeUtil::getTickMs() {
    return currentClock().tickMs();
}

std::int64_t zunTimeUtil::getTimestampMs() {
    // With the wall at 1000000 and the tick at 400 the shift is 999600, so tick 900 reads as
    // 1000500.
    if (!initial_shift) initial_shift = currentClock().wallMs() - getTickMs();
    return getTickMs() + *initial_shift;
}

std::int64_t zunTimeUtil::getTimestampSec() {
    return getTimestampMs() / kMsPerSecond;
}

Date zunTimeUtil::unixstamp2date(std::int64_t uts) {
    return {uts * kMsPerSecond};
}

std::int64_t zunTimeUtil::dayStart(std::int64_t unixstamp) {
    // Goes through the local calendar date, because rounding the stamp down to whole days would
    // find midnight in UTC.
    const DateTime time = DateTime::local(unixstamp * kMsPerSecond);
    const DateTime start{.year = time.year, .month = time.month, .day = time.day, .second = 1};
    return start.localToWallMs() / kMsPerSecond;
}

int zunTimeUtil::getWeek(Date date) {
    const DateTime time = DateTime::local(date.unix_ms);
    const std::int64_t new_year_ms = DateTime{.year = time.year}.utcToWallMs();
    // Both moments treat local calendar fields as UTC, so the zone cancels out and whole days
    // remain.
    const auto days_into_year = static_cast<int>((time.utcToWallMs() - new_year_ms) / kMsPerDay);
    const int new_year_after_monday = (DateTime::utc(new_year_ms).weekday + kDaysPerWeek - 1) % kDaysPerWeek;
    // If 1 January is a Thursday, it lies 3 days after Monday. 4 January gives (3 + 3) / 7 = 0,
    // which becomes 52, and 5 January gives (4 + 3) / 7 = 1.
    const int week = (days_into_year + new_year_after_monday) / kDaysPerWeek;
    return week == 0 ? kWeekOfNewYear : week;
}

bool zunTimeUtil::spanCheckElapsed(std::string_view name, double timespanMs, bool def) {
    const std::int64_t now = getTimestampMs();
    const auto [deadline, is_first] = deadlines_ms.try_emplace(std::string(name));
    // The end itself still counts as running: a span of 1000 begun at 5000 refuses at 6000 and
    // passes at 6001. The next span then runs from that call, not from the old end.
    if (!is_first && deadline->second >= now) return false;
    deadline->second = now + toInt64(timespanMs);
    return is_first ? def : true;
}

bool zunTimeUtil::spanCheckElapsedSec(std::string_view name, double timespanSec, bool def) {
    return spanCheckElapsed(name, timespanSec * kMsPerSecond, def);
}

bool zunTimeUtil::spanAdvanceElapse(std::string_view name, double onval, bool fromNowTime) {
    const auto [deadline, is_first] = deadlines_ms.try_emplace(std::string(name));
    // With an end at 6000 and the time at 5500, adding 300 gives 6300, or 5800 when counted from
    // now.
    if (is_first || fromNowTime) deadline->second = getTimestampMs();
    deadline->second += toInt64(onval);
    return !is_first;
}

bool zunTimeUtil::spanCheckElapsedSecSO(std::string_view name, double timespanSec, bool def) {
    IGameHost& host = *zunMixins::HOST;
    const std::int64_t now = getTimestampSec();
    std::int64_t deadline = toInt64(host.hostGetPersistentValue(kCooldownDomain, name, 0).toNumber());
    // A stored 0 stands for no cooldown yet. The current second is stored in its place, even when
    // the call only asks.
    const bool is_first = deadline == 0;
    if (is_first) {
        deadline = now;
        host.hostSetPersistentValue(kCooldownDomain, name, deadline);
    }
    if (timespanSec < 0) return deadline < now;
    if (deadline > now) return false;
    host.hostSetPersistentValue(kCooldownDomain, name, now + toInt64(timespanSec));
    return is_first ? def : true;
}

// Both go together, since the ends were measured with the old shift. Cooldowns stored by the host
// stay.
void zunTimeUtil::reset() {
    initial_shift.reset();
    deadlines_ms.clear();
}

}  // namespace apsis

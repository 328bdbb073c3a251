// The texts of dates and time spans.
#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

#include "base/clock.h"
#include "base/number.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "core/time_util.h"

namespace apsis {
namespace {

// A span broken into parts, each less than one of the next larger unit, except days, which are not
// bounded. 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds.
struct Span {
    // A countdown that has run past its end reads as zero.
    explicit Span(double secs) {
        const int total = std::max(toInt(secs), 0);
        days = total / zunTimeUtil::kSecondsPerDay;
        // `%` and `/` are worked out from left to right: first what is left of the day, then the
        // whole hours in it.
        hours = total % zunTimeUtil::kSecondsPerDay / zunTimeUtil::kSecondsPerHour;
        minutes = total % zunTimeUtil::kSecondsPerHour / zunTimeUtil::kSecondsPerMinute;
        seconds = total % zunTimeUtil::kSecondsPerMinute;
    }

    int days, hours, minutes, seconds;
};

struct Field {
    std::string_view pattern;
    int value;
    // The least width. A longer number is not cut, so 100 days stay "100".
    int digits = 2;
};

// Replaces the patterns one after another across the whole text, in the order given. A pattern
// that is part of another must therefore come after it, and letters in the format that happen to
// spell a pattern are replaced as well.
std::string fillIn(std::string_view format, std::initializer_list<Field> fields) {
    std::string text(format);
    for (const Field& field : fields) {
        text = replaceAll(text, field.pattern, zunStringUtil::padZero(field.value, field.digits));
    }
    return text;
}

}  // namespace

std::string zunTimeUtil::formatTime(Date date) {
    return formatDateTime(date, "HH:mm:SS.ms");
}

std::string zunTimeUtil::formatDateTime(Date date, std::string_view format) {
    const DateTime time = DateTime::local(date.unix_ms);
    // "YYYY" has to come before "YY", which would otherwise match it twice and turn 2024 into
    // "2424". Case matters too: "MM" is the month and "mm" the minute.
    const std::string text = fillIn(format, {{"YYYY", time.year, 4},
                                             {"YY", time.year % 100},
                                             {"MM", time.month},
                                             {"DD", time.day},
                                             {"HH", time.hour},
                                             {"mm", time.minute},
                                             {"SS", time.second},
                                             {"ms", time.millisecond, 3}});
    // Macros come last, so patterns inside a macro are already filled in, while text that the
    // expansion brings in is not searched for patterns. MONTH is the plain number, without a
    // leading zero.
    return zunI18nMan::applyTextMacros(text, {Value::record({{"MONTH", time.month}})});
}

std::string zunTimeUtil::formatDateTimeFromTs(std::int64_t ts_secs, std::string_view format) {
    return formatDateTime(unixstamp2date(ts_secs), format);
}

std::string zunTimeUtil::formatTimeSpan(double secs, std::string_view format) {
    const Span span(secs);
    // Here "MM" means minutes. A unit that the format leaves out is lost, not carried down: 3725
    // seconds as "MM:SS" read "02:05", without the hour.
    return fillIn(format,
                  {{"SS", span.seconds}, {"MM", span.minutes}, {"HH", span.hours}, {"DD", span.days}});
}

std::string zunTimeUtil::formatTimeSpanAuto(double secs, std::string_view dsymb, std::string_view hsymb,
                                            std::string_view msymb, Unit ssymb) {
    // The symbols become part of the format, so they must not contain "DD", "HH", "MM" or "SS".
    // Smaller units are dropped: 90000 seconds, or 25 hours, give "01" and the day symbol.
    if (secs >= kSecondsPerDay) return formatTimeSpan(secs, fmt::format("DD{}", dsymb));
    if (secs >= kSecondsPerHour) return formatTimeSpan(secs, fmt::format("HH{}:MM{}", hsymb, msymb));
    return formatTimeSpan(secs, ssymb ? fmt::format("MM{}:SS{}", msymb, *ssymb) : fmt::format("MM{}", msymb));
}

std::string zunTimeUtil::formatTimeSpanShort(double secs, Unit wsymb, Unit dsymb, Unit hsymb, Unit msymb,
                                             Unit ssymb) {
    const Span span(secs);
    std::string text;
    // Writes one part and tells whether it did. The conditions below rely on this answer, because
    // a part without a unit counts as absent even when its number is not zero.
    const auto write = [&text](std::string_view separator, int number, int digits, Unit unit) {
        if (!unit) return false;
        text = zunStringUtil::appendDelimited(text, separator,
                                              zunStringUtil::padZero(number, digits).append(*unit));
        return true;
    };

    const int weeks = span.days / kDaysPerWeek;
    // Without a week unit the days keep the full count, so ten days read "10d" and not "3d".
    const int days = wsymb ? span.days % kDaysPerWeek : span.days;
    const bool has_weeks = weeks != 0 && write(" ", weeks, 1, wsymb);
    const bool has_days = days != 0 && write(" ", days, 1, dsymb);
    // Next to weeks, only days are shown.
    if (has_weeks) return text;

    const bool has_hours = span.hours != 0 && write(" ", span.hours, 1, hsymb);
    // With no day or hour written, zero minutes and seconds are kept, so an empty span reads
    // "00m:00s" when both units are given. After an hour, zeros are left out: 3605 seconds read
    // "1h:05s".
    const bool is_short = !has_days && !has_hours;
    const bool has_minutes = (span.minutes != 0 || is_short) && write(":", span.minutes, 2, msymb);
    if (span.seconds != 0 || (is_short && has_minutes)) write(":", span.seconds, 2, ssymb);
    return text;
}

}  // namespace apsis

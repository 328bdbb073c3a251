/*
 * Gives scripts a date class whose constructor turns its arguments into a time in milliseconds,
 * and whose getters are found by name. timeOf() yields no time when an argument is out of range or
 * not a number; the date is made all the same, reads "Invalid Date" and answers NaN to its
 * getters. A date cannot change once it is made.
 */
#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "base/clock.h"
#include "base/number.h"
#include "script/library.h"

namespace apsis {
namespace {

constexpr double kMaxTimeMs = 8.64e15;  // A hundred million days to either side of 1970.
constexpr double kMaxYear = 275'000;
constexpr double kMaxOtherField = 1e6;
constexpr int kFirstFullYear = 100;  // Smaller years count from 1900.
constexpr int kBaseYear = 1900;

// Each is read by "get" or "getUTC" and its name.
struct Field {
    std::string_view name;
    int DateTime::* member;
    int first = 0;  // What the calendar calls the value that scripts call 0.
};

// Only the month has an offset: March is 3 in DateTime and 2 in a script.
constexpr Field kFields[] = {
    {"FullYear", &DateTime::year},  {"Month", &DateTime::month, 1},
    {"Date", &DateTime::day},       {"Day", &DateTime::weekday},
    {"Hours", &DateTime::hour},     {"Minutes", &DateTime::minute},
    {"Seconds", &DateTime::second}, {"Milliseconds", &DateTime::millisecond},
};

// None for a date that is not valid.
using Time = std::optional<std::int64_t>;

class ScriptDate final : public Object {
public:
    explicit ScriptDate(Time time) : time_(time) {}

    Value getField(std::string_view name) const override {
        // Time 0 serves for an invalid date, just to learn whether the name is a getter; the
        // number is then replaced by NaN.
        const std::optional<double> result = answer(name, time_.value_or(0));
        if (!result) return {};
        return Value::function(
            [number = time_ ? *result : kNaN](const Value::List&) { return Value(number); });
    }

    std::string toString() const override {
        if (!time_) return "Invalid Date";
        const DateTime t = DateTime::local(*time_);
        return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                           t.second);
    }

private:
    static std::optional<double> answer(std::string_view getter, std::int64_t time) {
        if (getter == "getTime" || getter == "valueOf") return static_cast<double>(time);
        if (getter == "getTimezoneOffset") return -currentClock().zoneOffsetMinutes(time);
        for (const Field& field : kFields) {
            const bool is_utc = getter == fmt::format("getUTC{}", field.name);
            if (!is_utc && getter != fmt::format("get{}", field.name)) continue;
            return (is_utc ? DateTime::utc(time) : DateTime::local(time)).*field.member - field.first;
        }
        return std::nullopt;
    }

    const Time time_;
};

bool isWithin(const Value& value, double limit) {
    // NaN fails the comparison, so an argument that is not a number is refused too.
    return std::abs(toPrimitive(value).toNumber()) <= limit;
}

// Of (), (milliseconds) or (year, month from 0, day, hours, minutes, seconds, milliseconds).
Time timeOf(const Value::List& arguments) {
    if (arguments.empty()) return currentClock().wallMs();
    if (arguments.size() == 1) {
        // A date given as the argument becomes its time through toPrimitive(), so the new date
        // equals it.
        return isWithin(arguments[0], kMaxTimeMs) ? Time(toInt64(toPrimitive(arguments[0]).toNumber()))
                                                  : Time();
    }
    for (const Value& argument : arguments) {
        // The address tells the year, the first argument, from the others. Both limits fit in an
        // int, which field() gives.
        if (!isWithin(argument, &argument == &arguments[0] ? kMaxYear : kMaxOtherField)) return std::nullopt;
    }
    const auto field = [&arguments](std::size_t index, int fallback = 0) {
        return argumentAt(arguments, index).intOr(fallback);
    };
    // 99 becomes 1999 and 0 becomes 1900, while 100 and negative years stay.
    const int year = field(0) >= 0 && field(0) < kFirstFullYear ? kBaseYear + field(0) : field(0);
    // A script's months start at 0 and an absent day is 1, so (2020, 1) is the first of February,
    // in local time.
    return DateTime{year, field(1) + 1, field(2, 1), field(3), field(4), field(5), field(6)}.localToWallMs();
}

}  // namespace

Value scriptDate() {
    return make<HostClass>(
        [](const Value::List& arguments) -> Value { return make<ScriptDate>(timeOf(arguments)); });
}

}  // namespace apsis

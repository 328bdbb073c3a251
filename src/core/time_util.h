// Clocks, the texts of dates and time spans, and named cooldowns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace apsis {

// A moment, which is shown in local time.
struct Date {
    std::int64_t unix_ms = 0;
};

class zunTimeUtil {
public:
    // The unit written after a number. Leaving it out differs from an empty one: it leaves the number out.
    using Unit = std::optional<std::string_view>;

    // Spans in seconds, as timestamps and the texts of times count them.
    static constexpr int kSecondsPerMinute = 60;
    static constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
    static constexpr int kSecondsPerDay = 24 * kSecondsPerHour;
    static constexpr int kDaysPerWeek = 7;

    static constexpr std::string_view kDateTimeTemplate = "HH:mm:SS DD.MM.YYYY";

    // Milliseconds since the program started.
    static std::int64_t getTickMs();

    // Unix time. It is read once and then follows the tick, so setting the system's clock does not move it.
    static std::int64_t getTimestampMs();
    static std::int64_t getTimestampSec();

    static Date now() { return {getTimestampMs()}; }
    static Date unixstamp2date(std::int64_t uts);

    // One second after the local midnight that began the day, in Unix seconds.
    static std::int64_t dayStart(std::int64_t unixstamp);

    // Weeks begin on Monday. Unlike ISO weeks, the one that holds 1 January is always 52, and the next is 1.
    static int getWeek(Date date = now());

    // "09:05:03.007"
    static std::string formatTime(Date date = now());

    // Fills in YYYY, YY, MM, DD, HH, mm, SS and ms, then expands text macros with the parameter MONTH.
    static std::string formatDateTime(Date date = now(), std::string_view format = kDateTimeTemplate);
    static std::string formatDateTimeFromTs(std::int64_t ts_secs,
                                            std::string_view format = kDateTimeTemplate);

    // Fills in DD, HH, MM and SS.
    static std::string formatTimeSpan(double secs, std::string_view format);

    // "04m:05s" under an hour, "03h:04m" under a day, else "02d".
    static std::string formatTimeSpanAuto(double secs, std::string_view dsymb, std::string_view hsymb,
                                          std::string_view msymb, Unit ssymb = {});

    // "1w 3d", "2d 3h:04m:05s": the parts that have a unit and are not zero.
    static std::string formatTimeSpanShort(double secs, Unit wsymb, Unit dsymb, Unit hsymb, Unit msymb = {},
                                           Unit ssymb = {});

    // True at most once per span. The first call for a name starts its span and gives `def`.
    static bool spanCheckElapsed(std::string_view name, double timespanMs, bool def = true);
    static bool spanCheckElapsedSec(std::string_view name, double timespanSec, bool def = true);

    // Moves a cooldown's end `onval` ms on, from where it is or from now. Gives whether it had one.
    static bool spanAdvanceElapse(std::string_view name, double onval, bool fromNowTime = false);

    // A cooldown that survives restarts. A negative span only asks whether it is over. Needs the game host.
    static bool spanCheckElapsedSecSO(std::string_view name, double timespanSec, bool def = true);

    // Forgets the cooldowns in memory, and reads the system's clock again.
    static void reset();
};

}  // namespace apsis

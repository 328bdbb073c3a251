/*
 * Checks zunTimeUtil against a manual clock: reading the time, writing dates and spans, numbering
 * weeks, and cooldowns. The fixture sets the clock to a fixed start in a zone ahead of UTC, and
 * tests move time only through core.clock. Cooldowns come in two kinds, one held in memory by name
 * and one also stored through the host, and the two differ in whether the exact end already
 * passes.
 */
#include "core/time_util.h"

#include <gmock/gmock.h>

#include "support/core_environment.h"
#include "support/fake_host.h"

namespace apsis {
namespace {

using Time = zunTimeUtil;

constexpr int kDay = 86400;

// Three hours ahead of UTC, so that a mix-up of local time and UTC shows.
class TimeUtil : public testing::Test {
protected:
    static Date local(const DateTime& time) { return {time.localToWallMs()}; }

    CoreEnvironment core{ManualClock::kDefaultStart, 180};
};

TEST_F(TimeUtil, TheWallClockFollowsTheTickAndIgnoresTheSystemsDate) {
    const std::int64_t start = Time::getTimestampMs();
    // The system's date jumps back to 1970 here, and the expected time still moves on only by the
    // 1500 ms of the tick.
    core.clock.setWallMs(0);
    core.clock.advance(1500);
    EXPECT_EQ(Time::getTimestampMs(), start + 1500);
    // Seconds are rounded down, so 1500 ms adds just one, provided the start lies in the first
    // half of its second.
    EXPECT_EQ(Time::getTimestampSec(), start / 1000 + 1);
}

TEST_F(TimeUtil, WritesLocalDates) {
    // In UTC this moment is still 22:05 on 4 March, so code that forgot the zone would write
    // another day as well as another hour.
    const Date date = local({2024, 3, 5, 1, 5, 3, 7});
    EXPECT_EQ(Time::formatTime(date), "01:05:03.007");
    EXPECT_EQ(Time::formatDateTime(date), "01:05:03 05.03.2024");
    // The bracketed list picks the text whose number equals the month, here 3.
    EXPECT_EQ(Time::formatDateTimeFromTs(date.unix_ms / 1000, "DD %(.MONTH? 2[фев] 3[марта]) YY"),
              "05 марта 24");
    // The start of a day is taken as one second past local midnight, not midnight itself.
    EXPECT_EQ(Time::dayStart(date.unix_ms / 1000) * 1000, local({2024, 3, 5, 0, 0, 1}).unix_ms);
}

TEST_F(TimeUtil, NumbersWeeksFromTheOneAfterNewYear) {
    // Week 1 begins with the first Monday after 1 January, and the days before it count as 52. In
    // 2024 that Monday is the 8th, so 4 March, 56 days later, falls in week 9. In 2012 it is 2
    // January, and 31 December, 364 days later, gives 53.
    const std::pair<DateTime, int> cases[] = {{{2024, 1, 1}, 52}, {{2024, 1, 7, 23}, 52},
                                              {{2024, 1, 8}, 1},  {{2023, 1, 2}, 1},
                                              {{2024, 3, 4}, 9},  {{2012, 12, 31}, 53}};
    for (const auto& [day, week] : cases)
        EXPECT_EQ(Time::getWeek(local(day)), week) << day.year << " " << day.day;
}

TEST_F(TimeUtil, WritesSpans) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The days are not cut to two digits.
    EXPECT_EQ(Time::formatTimeSpan(100 * kDay + 3725, "DD HH:MM:SS"), "100 01:02:05");
    EXPECT_EQ(Time::formatTimeSpan(-5, "MM:SS"), "00:00");

    EXPECT_EQ(Time::formatTimeSpanAuto(59, "d", "h", "m", "s"), "00m:59s");
    // Without a name for seconds that unit is left out and the rest is rounded down, while the
    // empty names in the next case keep the numbers and drop only the letters.
    EXPECT_EQ(Time::formatTimeSpanAuto(3599, "d", "h", "m"), "59m");
    EXPECT_EQ(Time::formatTimeSpanAuto(61, "d", "h", "", ""), "01:01");
    EXPECT_EQ(Time::formatTimeSpanAuto(3600, "d", "ч", "м"), "01ч:00м");
    EXPECT_EQ(Time::formatTimeSpanAuto(90000, "d", "h", "m"), "01d");

    EXPECT_EQ(Time::formatTimeSpanShort(10 * kDay, {}, "d", {}), "10d");
    // Ten days are one week and three days; once weeks appear, the 3725 seconds are left out.
    // Below a week the time of day is written again.
    EXPECT_EQ(Time::formatTimeSpanShort(10 * kDay + 3725, "w", "d", "h", "m", "s"), "1w 3d");
    EXPECT_EQ(Time::formatTimeSpanShort(2 * kDay + 3725, "w", "d", "h", "m", "s"), "2d 1h:02m:05s");
    EXPECT_EQ(Time::formatTimeSpanShort(3600, "w", "d", "h", "m", "s"), "1h");
    EXPECT_EQ(Time::formatTimeSpanShort(0, "w", "d", "h", "m", "s"), "00m:00s");
    EXPECT_EQ(Time::formatTimeSpanShort(45, {}, "d", {}, {}, "s"), "45s");
}

TEST_F(TimeUtil, ACooldownInMemoryPassesOnlyAfterItsEnd) {
    EXPECT_TRUE(Time::spanCheckElapsedSec("a", 10));
    // The last argument decides what a name not seen before returns. Either way its span starts
    // now, and later calls go by the clock alone.
    EXPECT_FALSE(Time::spanCheckElapsedSec("b", 10, false));
    EXPECT_TRUE(Time::spanAdvanceElapse("b", 500));
    // A name without a span is refused and gets none; only the true in the next call creates it,
    // with 100 ms and not 20100.
    EXPECT_FALSE(Time::spanAdvanceElapse("c", 20000));
    EXPECT_TRUE(Time::spanAdvanceElapse("c", 100, true));

    core.clock.advance(10000);
    // Exactly at its end the span has not passed yet; one more millisecond is needed.
    EXPECT_FALSE(Time::spanCheckElapsedSec("a", 10));
    core.clock.advance(1);
    EXPECT_TRUE(Time::spanCheckElapsedSec("a", 10, false));
    EXPECT_FALSE(Time::spanCheckElapsedSec("a", 10));
    // The 500 ms added earlier moved the end of "b" to 10500, and the clock stands at 10001.
    EXPECT_FALSE(Time::spanCheckElapsedSec("b", 10));
    EXPECT_TRUE(Time::spanCheckElapsedSec("c", 10));
}

TEST_F(TimeUtil, APersistedCooldownSurvivesARestartAndPassesAtItsEnd) {
    FakeHost host;
    EXPECT_FALSE(Time::spanCheckElapsedSecSO("totzann", 3600, false));
    EXPECT_FALSE(Time::spanCheckElapsedSecSO("asked", -1));
    // What is stored is the absolute second of the end, not the length, so the wait goes on while
    // the game is closed.
    EXPECT_EQ(host.stored["timeutil"]["totzann"], Time::getTimestampSec() + 3600);

    // Forgets the spans in memory, so the answers below have to come from the host's storage.
    Time::reset();
    core.clock.advance(3599'000);
    EXPECT_FALSE(Time::spanCheckElapsedSecSO("totzann", 3600));
    EXPECT_TRUE(Time::spanCheckElapsedSecSO("asked", -1));
    core.clock.advance(1000);
    // With -1 the call neither passes nor restarts the span: the next line still finds it at its
    // end. There, at exactly 3600 seconds, it passes, while a span in memory would need a moment
    // more.
    EXPECT_FALSE(Time::spanCheckElapsedSecSO("totzann", -1));
    EXPECT_TRUE(Time::spanCheckElapsedSecSO("totzann", 3600, false));
    EXPECT_FALSE(Time::spanCheckElapsedSecSO("totzann", 3600));
}

}  // namespace
}  // namespace apsis

// How many ticks the frames of the platform's loop run, as the display's rate and the clock's steps go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/tick_pacer.h"
#include "base/clock.h"

namespace apsis {
namespace {

// The ticks of each frame of a display at `hertz`, its first frame `phase_ms` after the pacer starts; the
// clock, as the game's, tells whole milliseconds.
std::vector<int> ticksOfFrames(double hertz, double phase_ms, double seconds) {
    TickPacer pacer(0);
    std::vector<int> ticks;
    for (int frame = 0; frame < seconds * hertz; ++frame)
        ticks.push_back(pacer.take(std::floor(phase_ms + frame * 1000 / hertz)));
    return ticks;
}

int total(const std::vector<int>& ticks) {
    int sum = 0;
    for (const int each : ticks) sum += each;
    return sum;
}

TEST(TickPacer, FramesAtTheTickRateRunOneTickEachWhereverTheyLie) {
    // Half a tick from the ticks, the clock's whole milliseconds tipped one frame of three to no tick and
    // the next to two: 40 pictures a second.
    for (const double phase : {0.0, 3.0, 7.9, kMsPerTick / 2, 8.9, 12.0, 16.0}) {
        const std::vector<int> ticks = ticksOfFrames(kTicksPerSecond, phase, 20);
        int others = 0;
        for (std::size_t frame = kTicksPerSecond; frame < ticks.size(); ++frame) others += ticks[frame] != 1;
        EXPECT_EQ(others, 0) << "first frame at " << phase << " ms";
    }
}

TEST(TickPacer, OtherRatesKeepTheTime) {
    struct Case {
        double hertz;
        int most_a_frame;  // after the first second
    };
    for (const auto& [hertz, most_a_frame] :
         {Case{20, 3}, Case{30, 2}, Case{50, 2}, Case{75, 1}, Case{120, 1}, Case{144, 1}}) {
        constexpr double kSeconds = 60;
        const std::vector<int> ticks = ticksOfFrames(hertz, 5, kSeconds);
        EXPECT_NEAR(total(ticks), kSeconds * kTicksPerSecond, kSeconds * kTicksPerSecond / 100) << hertz;
        int most = 0;
        for (std::size_t frame = static_cast<std::size_t>(hertz); frame < ticks.size(); ++frame)
            most = std::max(most, ticks[frame]);
        EXPECT_EQ(most, most_a_frame) << hertz;
    }
}

TEST(TickPacer, RatesNearTheTicksKeepTheTimeAndTheirFrames) {
    // A display within a few hundredths of the tick rate once held the ticks to its frames, so that the game
    // ran as much slower or faster than the wall clock. Its frames take an extra tick, or none, as often as
    // the time asks, and no more often.
    for (const double hertz : {57.0, 58.5, 59.0, 59.5, 59.94, 60.06, 60.5, 61.0, 61.5, 63.0}) {
        constexpr double kSeconds = 60;
        const std::vector<int> ticks = ticksOfFrames(hertz, 5, kSeconds);
        const double last_frame_ms = std::floor(5 + (ticks.size() - 1) * 1000 / hertz);
        // The first tick is at the start, and a frame takes those within half a tick after it.
        EXPECT_NEAR(total(ticks), last_frame_ms / kMsPerTick + 1, 1) << hertz;
        int none = 0;
        int two = 0;
        for (std::size_t frame = static_cast<std::size_t>(hertz); frame < ticks.size(); ++frame) {
            none += ticks[frame] == 0;
            two += ticks[frame] == 2;
            EXPECT_LE(ticks[frame], 2) << hertz;
        }
        EXPECT_EQ(hertz < kTicksPerSecond ? none : two, 0) << hertz;
        const double slips = std::abs(kSeconds * (hertz - kTicksPerSecond));
        EXPECT_LE(none + two, slips * 1.1 + 2)
            << hertz << " Hz: " << none << " without a tick, " << two << " with two";
    }
}

TEST(TickPacer, AStallSkipsAheadAndTheNextFramesRunOneEach) {
    TickPacer pacer(0);
    double now = 0;
    for (int frame = 0; frame < kTicksPerSecond; ++frame) pacer.take(now += kMsPerTick);
    EXPECT_EQ(pacer.take(now += 1000), 4);
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        EXPECT_EQ(pacer.take(now += kMsPerTick), 1) << frame;
}

}  // namespace
}  // namespace apsis

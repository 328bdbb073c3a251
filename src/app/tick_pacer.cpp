#include "app/tick_pacer.h"

#include <algorithm>

#include "base/clock.h"
#include "base/number.h"

namespace apsis {
namespace {

// After a stall the game skips ahead rather than race to catch up.
constexpr int kMostTicksAFrame = 4;
// The share of the way from the last tick taken to the frame that each frame moves the ticks.
constexpr double kFollow = 1.0 / 16;

}  // namespace

int TickPacer::take(double now_ms) {
    // Rounding to the nearest tick keeps a display at the tick rate at one tick a frame despite its jitter.
    const int due = std::max(toInt(roundHalfUp((now_ms - next_tick_ms_) / kMsPerTick)) + 1, 0);
    next_tick_ms_ += due * kMsPerTick;
    // But frames that lie about half a tick from the ticks would tip to either side by that jitter, and the
    // clock's whole milliseconds: a frame with none, which draws nothing, and then one with two, losing a
    // third of the pictures. So the ticks follow the frames, a little each frame, until each frame lies on
    // one. Frames a few hundredths faster or slower than the ticks are held to one tick each; at other
    // rates the ticks keep the time.
    const double past_last = now_ms - (next_tick_ms_ - kMsPerTick);
    next_tick_ms_ += kFollow * past_last;
    return std::min(due, kMostTicksAFrame);
}

}  // namespace apsis

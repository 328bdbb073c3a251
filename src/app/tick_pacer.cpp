#include "app/tick_pacer.h"

#include <algorithm>

#include "base/clock.h"
#include "base/number.h"

namespace apsis {
namespace {

// After a stall the game skips ahead rather than race to catch up.
constexpr int kMostTicksAFrame = 4;
// The share of the way from the last tick taken to the frame that each frame leans the ticks.
constexpr double kFollow = 1.0 / 16;
// Past this lean the ticks let the frames slip by a whole tick, so that the wall clock keeps the time. Half a
// tick either way reaches any phase; the rest keeps a frame lying about there from slipping back and forth.
constexpr double kMostLeanMs = kMsPerTick * 3 / 4;

}  // namespace

int TickPacer::take(double now_ms) {
    // Rounding to the nearest tick keeps a display at the tick rate at one tick a frame despite its jitter.
    int due = std::max(toInt(roundHalfUp((now_ms - next_tick_ms_ - lean_ms_) / kMsPerTick)) + 1, 0);
    next_tick_ms_ += due * kMsPerTick;
    // But frames that lie about half a tick from the ticks would tip to either side by that jitter, and the
    // clock's whole milliseconds: a frame with none, which draws nothing, and then one with two, losing a
    // third of the pictures. So the ticks lean towards the frames, a little each frame, until each frame
    // lies on one. A display a little faster or slower than the ticks would lean them ever further, and the
    // game would keep its time instead of the wall clock's; so where the lean grows past its bound, the
    // frames slip by a whole tick, this one taking one more or one fewer, where they lie against the ticks
    // unchanged. Such a display takes a frame with two ticks, or none, as often as the time asks.
    const double past_last = now_ms - (next_tick_ms_ + lean_ms_ - kMsPerTick);
    lean_ms_ += kFollow * past_last;
    if (lean_ms_ > kMostLeanMs) {
        lean_ms_ -= kMsPerTick;
        next_tick_ms_ += kMsPerTick;
        ++due;
    } else if (lean_ms_ < -kMostLeanMs && due > 0) {
        lean_ms_ += kMsPerTick;
        next_tick_ms_ -= kMsPerTick;
        --due;
    }
    return std::min(due, kMostTicksAFrame);
}

}  // namespace apsis

// How many ticks each frame of the platform's loop runs, so that the game advances kTicksPerSecond times a
// second however its frames come.
#pragma once

namespace apsis {

class TickPacer {
public:
    explicit TickPacer(double now_ms) : next_tick_ms_(now_ms) {}

    // The ticks due at a frame at `now_ms`: those within half a tick of it, at most a few after a stall.
    int take(double now_ms);

private:
    // The ticks keep the wall clock's time: the next is due here, plus the lean below.
    double next_tick_ms_;
    // How far the ticks lean towards the frames, within half a tick either way.
    double lean_ms_ = 0;
};

}  // namespace apsis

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
    double next_tick_ms_;
};

}  // namespace apsis

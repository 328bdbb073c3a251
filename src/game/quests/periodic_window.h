// Something that comes round at fixed server times, such as the tournament or a building's prize. Part of
// `GameTotz`.
#pragma once

#include "base/value.h"

namespace apsis {

// In server seconds.
struct PeriodicState {
    static constexpr int kUndefined = 1;
    static constexpr int kBlocked = 2;

    int period_blocked = 0;
    int actual_period_id = 0;  // The previous tick.
    int period_sec = 0;
    int next_ts = 0;          // Never before now.
    int diff_to_next_ts = 0;  // 0 inside the grace time.
};

class PeriodicWindow {
public:
    // The definition has the period `periods` (a day) and the tick's place in it, `offset`, or both in hours
    // as `periods_h` and `offset_h`, which are then converted in place. After each tick come the grace time
    // `buff_ok`, in which the tick still counts as now, and the blocked time, until `buff_post`.
    static PeriodicState getPeriodicSt_NextTs(const Value& periodic_defn);
    static PeriodicState periodicStateAt(const Value& periodic_defn, int now);
};

}  // namespace apsis

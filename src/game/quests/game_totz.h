// The tournament: its pool of entrants, the bets on them, and the times at which it starts.
#pragma once

#include <functional>
#include <string>

#include "base/value.h"

namespace apsis {

struct PeriodicState {
    int period_blocked = 0;  // 1 without a definition, 2 inside the blocked time.
    int actual_period_id = 0;
    int period_sec = 0;
    int next_ts = 0;
    int diff_to_next_ts = 0;
};

class GameTotz {
public:
    // -1 until the pool has been read.
    static inline int totz_isPlayer = -1;
    static inline int totz_isViewer = -1;
    static inline Value totz_data;
    static inline int totz_next_ts = 0;
    static inline int totz_location = -1;
    // The next start as clock text, which the city writes; empty until then.
    static inline std::string totz_next_lbl;
    static inline std::string last_entr_mreal_immediate;

    static void totalizatorReadData(std::function<void()> onOk = {}, bool silent = false);
    static void totalizatorShowStackerMenu();
    // The index of the tournament's location, or -1.
    static int totalizatorLocation();
    static PeriodicState getPeriodicSt_NextTs(const Value& definition);
};

}  // namespace apsis

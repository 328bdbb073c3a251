// A clock that runs in real time from a date of the test's choosing, since tournaments and daily bonuses go
// by the calendar.
#pragma once

#include <string>

#include "base/clock.h"

namespace apsis {

class RunningClock {
public:
    explicit RunningClock(const std::string& wall_ms) : clock_(std::stoll(wall_ms)) {}

    // It stands still between these calls.
    void catchUp() { clock_.advance(static_cast<double>(real_.tickMs() - start_ms_ - clock_.tickMs())); }

private:
    const Clock& real_ = currentClock();
    const std::int64_t start_ms_ = real_.tickMs();
    ManualClock clock_;
};

}  // namespace apsis

// Follows one payment that is made outside the game, by polling the time of the last change of the
// player's balance. Its pending request or timer keeps it alive.
#pragma once

#include <functional>
#include <optional>

#include "base/value.h"

namespace apsis {

class BalanceWatch : public RefCounted {
public:
    // A failed request ends the watch without an outcome.
    BalanceWatch(int max_tries, int sec_interval, std::function<void(bool paid)> on_outcome)
        : tries_left_(max_tries), sec_interval_(sec_interval), on_outcome_(std::move(on_outcome)) {}

    // `when_ready` runs once: when the baseline has been taken, or it is plain that it will not be soon. A
    // payment that is booked before then would be part of the baseline, and never be seen.
    void start(std::function<void()> when_ready);

private:
    void ask();
    void reportReady();
    void onAnswer(const Value& answer);

    int tries_left_;
    int sec_interval_;
    std::function<void(bool paid)> on_outcome_;
    std::function<void()> when_ready_;
    // From this watch's own first answer, so that an earlier payment cannot pass for this one.
    std::optional<double> user_balchange_ts_;
};

}  // namespace apsis

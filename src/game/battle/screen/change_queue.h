// The server's change items on their way to the replay. A turn may arrive in pieces; it is held until its
// last item is there, and then each item gets the time at which it is due.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis {

class ChangeQueue {
public:
    struct Replacement {
        std::string replace_id;
        std::string replace_with;
    };

    static bool isTurnEnd(const Value& item) { return !item["simres"].isNil(); }

    // Gives the new ids of participants, once their turn is complete. Items to be replayed get "simreal_ms",
    // the simulated time at which they happen.
    std::vector<Replacement> receive(const Value::List& items, std::int64_t now_ms, double replay_speed);
    // The next item, if it is due.
    std::optional<Value> takeDue(std::int64_t now_ms);

    bool empty() const { return timed_.empty(); }
    double fractionLeft() const { return static_cast<double>(timed_.size()) / filled_size_; }
    // How long a move between two marks of the item last taken lasts; 0 for a turn without marks.
    int stepMs() const { return step_ms_; }

private:
    struct Timed {
        Value item;
        std::int64_t time_ms;
        int step_ms;
    };

    Value::List pending_;
    std::deque<Timed> timed_;
    std::size_t filled_size_ = 1;
    int step_ms_ = 0;
};

}  // namespace apsis

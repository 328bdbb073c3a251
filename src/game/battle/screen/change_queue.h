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
    // the simulated time at which they happen. The marks and replacements stay in the queue, so that what is
    // left counts them, and are dropped when they come to its head.
    std::vector<Replacement> receive(const Value::List& items, std::int64_t now_ms, double replay_speed);
    // The next item, if it is due.
    std::optional<Value> takeDue(std::int64_t now_ms);

    bool empty() const { return timed_.empty(); }
    // Of the queue as it was last filled.
    double fractionLeft() const { return static_cast<double>(timed_.size()) / changeset_2animate_maxl_; }
    // How long a move between two marks lasts: the first mark timed since the last turn end; 0 without one.
    int stepMs() const { return actual_median_ms_; }
    // After a turn's end has been replayed.
    void endTurn() { actual_median_ms_ = 0; }

private:
    enum class Kind { kReplayed, kMark, kReplacement };
    struct Timed {
        Value item;
        Kind kind = Kind::kReplayed;
        std::int64_t time_ms = 0;
    };

    Value::List pending_;
    std::deque<Timed> timed_;
    std::size_t changeset_2animate_maxl_ = 1;
    int actual_median_ms_ = 0;
};

}  // namespace apsis

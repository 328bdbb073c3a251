// Where a backend parks events and answers until the frame asks for them.
#pragma once

#include <deque>
#include <functional>

namespace apsis {

class DeliveryQueue {
public:
    void post(std::function<void()> delivery) { waiting_.push_back(std::move(delivery)); }
    bool empty() const { return waiting_.empty(); }

    // Runs what was waiting when it was called; what that posts waits for the next call, so that a
    // listener which keeps asking cannot hold up a frame.
    void deliver() {
        for (auto due = waiting_.size(); due > 0 && !waiting_.empty(); --due) {
            const auto delivery = std::move(waiting_.front());
            waiting_.pop_front();
            delivery();
        }
    }

private:
    std::deque<std::function<void()>> waiting_;
};

}  // namespace apsis

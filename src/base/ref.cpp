#include "base/ref.h"

#include <limits>
#include <vector>

namespace apsis {
namespace {

// A script can chain values to any length, and one destructor inside the other would overflow the stack.
// Past this depth an object waits for the deletion that stands at the limit to take it up.
constexpr int kMaxDeletionDepth = 200;

thread_local int deletion_depth = 0;
thread_local std::vector<const RefCounted*>* postponed = nullptr;

}  // namespace

RefCounted::~RefCounted() {
    if (!lifeline_) return;
    lifeline_->alive = false;
    lifeline_->release();
}

void RefCounted::destroy() const {
    if (lifeline_) lifeline_->alive = false;
    // A destructor may make a passing Ref to its own object; that must not destroy it again.
    count_ = std::numeric_limits<int>::max() / 2;

    if (deletion_depth < kMaxDeletionDepth) {
        ++deletion_depth;
        delete this;
        --deletion_depth;
    } else if (postponed) {
        postponed->push_back(this);
    } else {
        std::vector<const RefCounted*> waiting = {this};
        postponed = &waiting;
        while (!waiting.empty()) {
            const RefCounted* next = waiting.back();
            waiting.pop_back();
            delete next;
        }
        postponed = nullptr;
    }
}

detail::Lifeline* RefCounted::lifeline() const {
    if (!lifeline_) lifeline_ = new detail::Lifeline;
    return lifeline_;
}

}  // namespace apsis

#include "base/ref.h"

#include <limits>

namespace apsis {

RefCounted::~RefCounted() {
    if (!lifeline_) return;
    lifeline_->alive = false;
    lifeline_->release();
}

void RefCounted::destroy() const {
    if (lifeline_) lifeline_->alive = false;
    // A destructor may make a passing Ref to its own object; that must not destroy it again.
    count_ = std::numeric_limits<int>::max() / 2;
    delete this;
}

detail::Lifeline* RefCounted::lifeline() const {
    if (!lifeline_) lifeline_ = new detail::Lifeline;
    return lifeline_;
}

}  // namespace apsis

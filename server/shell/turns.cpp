#include "server/shell/turns.h"

#include <utility>

namespace apsis::server {

void Turns::take(const std::string& address, Serve serve) {
    lines_[address].push_back(std::move(serve));
    if (!std::exchange(is_posted_, true)) post_([this] { serveNext(); });
}

void Turns::serveNext() {
    auto next = lines_.upper_bound(last_served_);
    if (next == lines_.end()) next = lines_.begin();
    last_served_ = next->first;
    const Serve serve = std::move(next->second.front());
    next->second.pop_front();
    if (next->second.empty()) lines_.erase(next);
    is_posted_ = !lines_.empty();
    if (is_posted_) post_([this] { serveNext(); });
    serve();
}

}  // namespace apsis::server

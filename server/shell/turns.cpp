#include "server/shell/turns.h"

#include <algorithm>
#include <utility>

namespace apsis::server {

void Turns::take(const std::string& address, Serve serve) {
    lines_[address].push_back({std::move(serve), ++comings_});
    if (!std::exchange(is_posted_, true)) serveAfterPasses(kPassesBetweenRequests);
}

void Turns::chargeAnswer(const std::string& address, std::size_t bytes) {
    spending_.charge(address, static_cast<double>(bytes) / kBytesPerMs, clock_());
}

void Turns::serveAfterPasses(int passes) {
    post_([this, passes] { passes > 0 ? serveAfterPasses(passes - 1) : serveNext(); });
}

Turns::Lines::iterator Turns::next(double now_ms) {
    const double dearest = spending_.dearest(now_ms);
    const auto order = [&](const auto& line) {
        const std::uint64_t came = line.second.front().number;
        return std::pair(spending_.standing(line.first, now_ms, dearest, came), came);
    };
    return std::ranges::min_element(lines_, {}, order);
}

void Turns::serveNext() {
    const double start = clock_();
    const auto chosen = next(start);
    const std::string address = chosen->first;
    const Serve serve = std::move(chosen->second.front().serve);
    chosen->second.pop_front();
    if (chosen->second.empty()) lines_.erase(chosen);

    serve();
    const double end = clock_();
    spending_.served(address, end - start, end, ++comings_);
    is_posted_ = !lines_.empty();
    if (is_posted_) serveAfterPasses(kPassesBetweenRequests);
}

}  // namespace apsis::server

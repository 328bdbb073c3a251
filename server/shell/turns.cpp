/*
 * Serves the waiting requests through a single chain of posted calls: take() starts it,
 * serveNext() carries it on while lines remain, and is_posted_ keeps a second chain from starting
 * beside it.
 */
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

void Turns::serveNext() {
    const double start = clock_();
    auto [address, waiting] = spending_.takeCheapest(lines_, start);
    waiting.serve();
    const double end = clock_();
    spending_.served(address, end - start, end, ++comings_);
    // Until here the flag was still set, so a take() from within serve() only joined its line.
    is_posted_ = !lines_.empty();
    if (is_posted_) serveAfterPasses(kPassesBetweenRequests);
}

}  // namespace apsis::server

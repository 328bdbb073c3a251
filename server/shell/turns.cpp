#include "server/shell/turns.h"

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>

namespace apsis::server {

double Turns::steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Turns::take(const std::string& address, Serve serve) {
    lines_[address].waiting.push_back({std::move(serve), ++comings_});
    if (!std::exchange(is_posted_, true)) serveAfterPasses(kPassesBetweenRequests);
}

void Turns::serveAfterPasses(int passes) {
    post_([this, passes] { passes > 0 ? serveAfterPasses(passes - 1) : serveNext(); });
}

Turns::Lines::iterator Turns::next() {
    double dearest = 0;
    for (const auto& [address, line] : lines_) dearest = std::max(dearest, line.last_cost.value_or(0));
    const auto order = [&](const Line& line) {
        return std::tuple(std::max(now_, line.served_until) + line.last_cost.value_or(dearest),
                          line.last_turn, line.waiting.front().number);
    };
    auto best = lines_.end();
    for (auto line = lines_.begin(); line != lines_.end(); ++line) {
        if (!line->second.waiting.empty() &&
            (best == lines_.end() || order(line->second) < order(best->second)))
            best = line;
    }
    return best;
}

void Turns::forgetIdle() {
    if (lines_.size() <= kRememberedAddresses) return;
    std::erase_if(lines_, [this](const auto& entry) {
        return entry.second.waiting.empty() && entry.second.served_until <= now_;
    });
}

void Turns::serveNext() {
    const auto chosen = next();
    Line& line = chosen->second;
    now_ = std::max(now_, line.served_until);
    line.last_turn = ++turns_;
    const Serve serve = std::move(line.waiting.front().serve);
    line.waiting.pop_front();

    const double start = clock_();
    serve();
    // The line stays where it was, since `serve` may only add to lines.
    line.last_cost = clock_() - start;
    line.served_until = now_ + *line.last_cost;
    forgetIdle();
    is_posted_ = std::ranges::any_of(lines_, [](const auto& entry) { return !entry.second.waiting.empty(); });
    if (is_posted_) serveAfterPasses(kPassesBetweenRequests);
}

}  // namespace apsis::server

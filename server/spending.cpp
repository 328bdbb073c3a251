/*
 * Keeps for each address a cost that fades with time, by which the next turn is given. charge()
 * adds to it, served() also notes the turn, and standing() gives both for comparison. Costs are
 * stored as of their last charge and faded when read.
 */
#include "server/spending.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace apsis::server {

double Spending::steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// 8 ms count as 4 after one half-life. A time before `as_of_ms` leaves the cost as it is.
double decayed(double ms, double as_of_ms, double now_ms) {
    return ms * std::exp2(-std::max(0.0, now_ms - as_of_ms) / Spending::kHalfLifeMs);
}

}  // namespace

double Spending::Cost::real(double now_ms) const {
    return decayed(ms, as_of_ms, now_ms);
}

double Spending::Cost::at(double now_ms) const {
    return decayed(ms + entry_ms, as_of_ms, now_ms);
}

double Spending::dearest(double now_ms) const {
    double most = 0;
    for (const auto& [address, cost] : costs_) most = std::max(most, cost.real(now_ms));
    return most;
}

Spending::Standing Spending::standing(const std::string& address, double now_ms, double dearest,
                                      std::uint64_t came) const {
    const auto known = costs_.find(address);
    // Costs that round to the same step tie, and the turn decides.
    const auto step = [](double ms) { return std::round(ms / kResolutionMs); };
    if (known == costs_.end()) return {step(dearest), came};
    return {step(known->second.at(now_ms)), known->second.last_turn};
}

void Spending::served(const std::string& address, double cost_ms, double now_ms, std::uint64_t turn) {
    charge(address, cost_ms, now_ms);
    costs_[address].last_turn = turn;
}

void Spending::charge(const std::string& address, double cost_ms, double now_ms) {
    const auto known = costs_.find(address);
    if (known == costs_.end()) {
        // The entry cost fades beside the real one. dearest() leaves it out, so newcomers do not
        // raise it for one another.
        costs_.emplace(address, Cost{.ms = cost_ms, .entry_ms = dearest(now_ms), .as_of_ms = now_ms});
        return forgetDearest(address, now_ms);
    }
    Cost& cost = known->second;
    // Both sums must be faded before `as_of_ms` moves.
    cost.entry_ms = decayed(cost.entry_ms, cost.as_of_ms, now_ms);
    cost.ms = cost.real(now_ms) + cost_ms;
    cost.as_of_ms = now_ms;
}

void Spending::forgetDearest(const std::string& kept, double now_ms) {
    while (costs_.size() > kRememberedAddresses) {
        costs_.erase(std::ranges::max_element(costs_, {}, [&](const auto& entry) {
            // Below any real cost, so the address just charged is not the one forgotten.
            return entry.first == kept ? -1.0 : entry.second.at(now_ms);
        }));
    }
}

}  // namespace apsis::server

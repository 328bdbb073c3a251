// What each address has lately cost a resource that all share, such as the loop or the threads beside it, by
// which the addresses take turns at it: the one that has cost least goes next. What an address has cost is
// the time spent on it, and what it has made the server send, over a recent window: each cost counts half
// as much after `kHalfLifeMs`. An address that has cost nothing yet counts as the dearest, and its first cost
// comes on top of that, so that a cheap request first buys no place ahead of those who have really been
// served.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace apsis::server {

class Spending {
public:
    static constexpr double kHalfLifeMs = 2000;
    // Addresses whose costs are remembered while they ask for nothing. Those forgotten come back as the
    // dearest, so the dearest are forgotten first.
    static constexpr std::size_t kRememberedAddresses = 4096;

    // The time by which costs are counted, in milliseconds.
    static double steadyMs();

    // Costs that differ by less count as the same, so that the order of those served alike is by turn.
    static constexpr double kResolutionMs = 0.1;

    // Where an address stands in line: the lower goes first.
    using Standing = std::pair<double, std::uint64_t>;

    // What it has cost by `now_ms`, and when it was last served: of those that have cost the same, the one
    // served least lately goes first. An address not known stands at `dearest`, which is `dearest(now_ms)`,
    // asked once for all, and counts as served when its first request came, `came`. The moments are the
    // caller's numbers, which count both what comes and what is served.
    Standing standing(const std::string& address, double now_ms, double dearest, std::uint64_t came) const;
    // What the address that has really cost most has cost, by `now_ms`. What newcomers are taken to have
    // cost does not count, so that they do not make each other dearer.
    double dearest(double now_ms) const;
    // The address has just been served once more, at the caller's moment `turn`, or been charged for more
    // of what it has been served.
    void served(const std::string& address, double cost_ms, double now_ms, std::uint64_t turn);
    void charge(const std::string& address, double cost_ms, double now_ms);

    // Of lines that wait by address, each item with the `number` of its coming, none empty: takes out the
    // first item of the line whose address stands lowest by `now_ms`, and the line with it once empty, and
    // gives the address and the item.
    template <class Lines>
    auto takeCheapest(Lines& lines, double now_ms) const {
        const double dearest_ms = dearest(now_ms);
        const auto order = [&](const auto& line) {
            const std::uint64_t came = line.second.front().number;
            return std::pair(standing(line.first, now_ms, dearest_ms, came), came);
        };
        const auto next = std::ranges::min_element(lines, {}, order);
        std::pair taken(next->first, std::move(next->second.front()));
        next->second.pop_front();
        if (next->second.empty()) lines.erase(next);
        return taken;
    }

private:
    struct Cost {
        double ms = 0;        // What it has really cost.
        double entry_ms = 0;  // What it is taken to have cost before it came: the dearest's then.
        double as_of_ms = 0;
        std::uint64_t last_turn = 0;

        double real(double now_ms) const;
        double at(double now_ms) const;
    };

    // But for `kept`, which has just come.
    void forgetDearest(const std::string& kept, double now_ms);

    std::map<std::string, Cost, std::less<>> costs_;
};

}  // namespace apsis::server

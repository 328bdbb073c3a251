// Seeded randomness that is the same on every platform, unlike the standard distributions.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace apsis {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t nextBits();
    // In [0, 1).
    double unit();
    // In [low, high).
    double between(double low, double high) { return low + (high - low) * unit(); }
    // From low to high, both included and all equally likely; low when high is below it.
    int integer(int low, int high);
    bool chance(double probability) { return unit() < probability; }

    // `items` must not be empty.
    template <class Items>
    const auto& pick(const Items& items) {
        return items[static_cast<std::size_t>(integer(0, static_cast<int>(std::size(items)) - 1))];
    }

    template <class Items>
    void shuffle(Items& items) {
        using std::swap;
        for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) swap(items[i], items[integer(0, i)]);
    }

private:
    std::uint64_t state_;
};

// The generator behind all of the game's chance. It starts from a different seed in every run;
// assign to it to repeat one. Not for secrets.
Random& sharedRandom();

}  // namespace apsis

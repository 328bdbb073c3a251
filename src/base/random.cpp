/*
 * Steps a 64-bit state and scrambles a copy of it; the other draws are built on those bits, so a
 * seed fixes the whole sequence.
 */
#include "base/random.h"

#include <random>

namespace apsis {

// SplitMix64.
std::uint64_t Random::nextBits() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

double Random::unit() {
    // Keeps 53 bits, which a double holds exactly, so the result cannot round up to 1.
    return static_cast<double>(nextBits() >> 11) * 0x1p-53;
}

int Random::integer(int low, int high) {
    if (high <= low) return low;
    // Widened first, because the full int range has 2^32 values.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(nextBits() % span));
}

Random& sharedRandom() {
    static Random random{std::random_device()()};
    return random;
}

}  // namespace apsis

// A pair of numbers in an effect's options: a range to draw from, or the two ends of a change.
#pragma once

namespace apsis {

// Unlike a std::optional of a pair it takes plain braces: `{.xoff_ft = {-4, 4}}`.
struct Interval {
    constexpr Interval() = default;
    template <class From, class To>
    constexpr Interval(From first, To second) : from(first), to(second), given(true) {}

    constexpr explicit operator bool() const { return given; }
    // `from` at 0 and `to` at 1.
    constexpr double at(double ratio) const { return from + (to - from) * ratio; }

    double from = 0;
    double to = 0;
    bool given = false;
};

}  // namespace apsis

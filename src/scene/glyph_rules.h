// What outline fonts and bitmap fonts agree on when they turn characters into pixels.
#pragma once

#include <cmath>

namespace apsis {

// A glyph is kept at this many horizontal offsets within a pixel, so that letters are evenly spaced.
inline constexpr int kSubpixelPhases = 4;

// A horizontal pen position as a whole pixel and one of the phases.
struct PenPosition {
    double pixel;
    int phase;

    explicit PenPosition(double x) {
        const double steps = std::isfinite(x) ? std::round(x * kSubpixelPhases) : 0;
        pixel = std::floor(steps / kSubpixelPhases);
        phase = static_cast<int>(steps - pixel * kSubpixelPhases);
    }
};

// The full-width forms are drawn as their ASCII twins, so a text can show "<" or "#" that no markup acts on.
inline constexpr char32_t kFullWidthShift = 0xFF01 - U'!';

constexpr char32_t drawnAs(char32_t code) {
    if (code == U'\u00A0') return U' ';
    return code >= U'!' + kFullWidthShift && code <= U'~' + kFullWidthShift ? code - kFullWidthShift : code;
}

// Bends the heights of a glyph (in pixels above the baseline) so that the tops of small letters and of
// capitals fall on pixel edges. This alone gives small text most of the sharpness of full hinting.
class HeightFit {
public:
    HeightFit(double x_height, double cap_height)
        : natural_{x_height, cap_height}, fitted_{std::round(x_height + kUpwardBias), 0} {
        fitted_.capital = std::fmax(std::round(cap_height + kUpwardBias), fitted_.small + 1);
        if (!(x_height >= kSmallestFitted && cap_height > x_height)) natural_ = fitted_ = {1, 2};
    }

    double fit(double height) const { return remap(height, natural_, fitted_); }
    double unfit(double height) const { return remap(height, fitted_, natural_); }

private:
    static constexpr double kUpwardBias = 0.12;
    static constexpr double kSmallestFitted = 3;

    struct Lines {
        double small;
        double capital;
    };

    static double remap(double y, const Lines& from, const Lines& to) {
        if (y <= 0) return y;
        if (y <= from.small) return y * to.small / from.small;
        if (y >= from.capital) return y - from.capital + to.capital;
        return to.small + (y - from.small) * (to.capital - to.small) / (from.capital - from.small);
    }

    Lines natural_;
    Lines fitted_;
};

}  // namespace apsis

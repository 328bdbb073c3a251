/*
 * Builds colour changes as three rows of factors and an offset, and chains them. The named
 * adjustments pass a formula for one factor to `matrixOf`, which fills the rows; saturation is a
 * tint towards white with its sign turned. Nothing is clamped here, so results may leave the range
 * of 0 to 1.
 */
#include "scene/color_matrix.h"

#include <cmath>

#include "base/number.h"

namespace apsis {
namespace {

constexpr int kChannels = 3;
constexpr int kOffset = 3;
constexpr double kLuminance[kChannels] = {0.299, 0.587, 0.114};

template <class Factor>
ColorMatrix matrixOf(Factor factor, double offset = 0) {
    ColorMatrix matrix;
    for (int row = 0; row < kChannels; ++row) {
        for (int column = 0; column < kChannels; ++column) {
            matrix.rows[row][column] = static_cast<float>(factor(row, column));
        }
        matrix.rows[row][kOffset] = static_cast<float>(offset);
    }
    return matrix;
}

double identity(int row, int column) {
    return row == column ? 1 : 0;
}

}  // namespace

ColorMatrix ColorMatrix::brightness(double amount) {
    return matrixOf(identity, amount);
}

ColorMatrix ColorMatrix::contrast(double amount) {
    // The offset keeps middle grey in place: an amount of 0.5 gives 0.5 * 1.5 - 0.25 = 0.5.
    return matrixOf([=](int row, int column) { return identity(row, column) * (1 + amount); }, -amount / 2);
}

ColorMatrix ColorMatrix::saturation(double amount) {
    return tint(kWhite, -amount);
}

ColorMatrix ColorMatrix::hue(double amount) {
    // A quarter turn of the colours about the grey axis, keeping their luminance.
    constexpr double kQuarterTurn[kChannels][kChannels] = {
        {-0.168, -0.330, 0.497}, {0.328, -0.035, -0.292}, {-1.250, 1.050, 0.203}};
    const double cos = std::cos(amount * kPi);
    const double sin = std::sin(amount * kPi);
    // At 0 the cosine is 1 and the identity remains; at 0.5 it is 0, leaving the luminance plus
    // the whole quarter turn.
    return matrixOf([&](int row, int column) {
        return mix(kLuminance[column], identity(row, column), cos) + sin * kQuarterTurn[row][column];
    });
}

ColorMatrix ColorMatrix::tint(Color color, double amount) {
    const double channels[kChannels] = {channelShare(redOf(color)), channelShare(greenOf(color)),
                                        channelShare(blueOf(color))};
    return matrixOf([&](int row, int column) {
        return mix(identity(row, column), channels[row] * kLuminance[column], amount);
    });
}

ColorMatrix ColorMatrix::then(const ColorMatrix& next) const {
    ColorMatrix product;
    for (int row = 0; row < kChannels; ++row) {
        for (int column = 0; column <= kOffset; ++column) {
            // The earlier offset passes through the later factors, so order matters: brightness
            // 0.2 then contrast 0.5 gives 1.5 * 0.2 - 0.25 = 0.05, the reverse -0.05.
            float sum = column == kOffset ? next.rows[row][kOffset] : 0;
            for (int i = 0; i < kChannels; ++i) sum += next.rows[row][i] * rows[i][column];
            product.rows[row][column] = sum;
        }
    }
    return product;
}

}  // namespace apsis

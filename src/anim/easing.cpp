/*
 * Computes the values between two keyframes by blending `from` and `to`. The linear interpolators
 * blend by the ratio itself and may add waves; the eases first bend the ratio through a curve and
 * then blend through `mixClamped`. All have the `Lerper` signature, so they are interchangeable,
 * and those that need no parameters ignore them.
 */
#include "anim/easing.h"

#include <algorithm>

#include "base/number.h"
#include "core/number_util.h"

namespace apsis {
namespace {

double cube(double value) {
    return value * value * value;
}
// The cube turned about, fast first and slow at the end: a ratio of 0.5 gives 0.875, where `cube`
// gives 0.125.
double easeOut(double ratio) {
    return cube(ratio - 1) + 1;
}
// The share is clamped rather than the result, so this also works when `from` is greater than
// `to`.
double mixClamped(double eased, double from, double to) {
    return mix(from, to, std::clamp(eased, 0.0, 1.0));
}

// Halving the sum of two waves keeps it within `lerp_max` either way. Nothing forces it to 0 at
// the ends, so with nonzero phases a segment may not start or end on its key values.
double waves(double ratio, const LerpParams& params, double (*second_wave)(double)) {
    const double first = zunNumberUtil::mathSin(params.lerp_a1 * ratio + params.lerp_a2);
    const double second = second_wave(params.lerp_a3 * ratio + params.lerp_a4);
    return 0.5 * params.lerp_max * (first + second);
}

}  // namespace

double DefaultLerper(double ratio, double from, double to, const LerpParams&) {
    return mix(from, to, ratio);
}

double DefaultLerper_SinSin(double ratio, double from, double to, const LerpParams& params) {
    return mix(from, to, ratio) + waves(ratio, params, zunNumberUtil::mathSin);
}

double DefaultLerper_SinCos(double ratio, double from, double to, const LerpParams& params) {
    return mix(from, to, ratio) + waves(ratio, params, zunNumberUtil::mathCos);
}

double DefaultLerper_EaseIn(double ratio, double from, double to, const LerpParams&) {
    return mixClamped(cube(ratio), from, to);
}

double DefaultLerper_EaseIn2(double ratio, double from, double to, const LerpParams&) {
    return mixClamped(ratio * ratio, from, to);
}

double DefaultLerper_EaseOut(double ratio, double from, double to, const LerpParams&) {
    return mixClamped(easeOut(ratio), from, to);
}

double DefaultLerper_EaseOut2(double ratio, double from, double to, const LerpParams&) {
    const double eased = easeOut(ratio);
    // Slides from the ease-out curve at the start to the straight line at the end: at 0.5 it gives
    // 0.875 - 0.5 * 0.375 = 0.6875.
    return mixClamped(eased + ratio * (ratio - eased), from, to);
}

double DefaultLerper_EaseInOut(double ratio, double from, double to, const LerpParams&) {
    // Two half-size curves that meet at 0.5: a ratio of 0.25 gives 0.0625 and 0.75 gives 0.9375.
    return mixClamped(ratio < 0.5 ? 0.5 * cube(2 * ratio) : 0.5 + 0.5 * easeOut(2 * ratio - 1), from, to);
}

double DefaultLerper_EaseOutIn(double ratio, double from, double to, const LerpParams&) {
    // The halves are swapped, so the motion is slowest in the middle: 0.25 gives 0.4375 and 0.75
    // gives 0.5625.
    return mixClamped(ratio > 0.5 ? 0.5 + 0.5 * cube(2 * ratio - 1) : 0.5 * easeOut(2 * ratio), from, to);
}

double DefaultLerper_Cubic(double ratio, double from, double to, const LerpParams& params) {
    // Control values outside 0..1 can push the curve past its ends; the clamp then holds it at
    // `from` or `to`.
    return mixClamped(zunNumberUtil::lerpCubic(ratio, 0, params.lerp_c1, params.lerp_c2, 1), from, to);
}

double DefaultLerper_Quadratic(double ratio, double from, double to, const LerpParams& params) {
    return mixClamped(zunNumberUtil::lerpQuadratic(ratio, 0, params.lerp_c1, 1), from, to);
}

}  // namespace apsis

// The interpolators of the keyframe animator. Each maps the ratio of a segment (0..1) and the values at its
// two ends to the value in between.
#pragma once

namespace apsis {

struct LerpParams {
    // Frequency and phase of the two waves of the SinSin and SinCos interpolators.
    double lerp_a1 = 0;
    double lerp_a2 = 0;
    double lerp_a3 = 0;
    double lerp_a4 = 0;
    // Inner control values of the Bézier interpolators; the outer ones are 0 and 1.
    double lerp_c1 = 0;
    double lerp_c2 = 0;
    // Amplitude of the waves.
    double lerp_max = 0;
};

using Lerper = double (*)(double ratio, double from, double to, const LerpParams& params);

// A straight line, alone or with two waves on top.
double DefaultLerper(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_SinSin(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_SinCos(double ratio, double from, double to, const LerpParams& params);

// Eases never leave the range between `from` and `to`. They are cubic, except EaseIn2 (quadratic) and
// EaseOut2 (a gentler EaseOut).
double DefaultLerper_EaseIn(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_EaseIn2(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_EaseOut(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_EaseOut2(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_EaseInOut(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_EaseOutIn(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_Cubic(double ratio, double from, double to, const LerpParams& params);
double DefaultLerper_Quadratic(double ratio, double from, double to, const LerpParams& params);

}  // namespace apsis

// Random numbers, the game's one hash, interpolation, tolerant readers and hit tests.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/number.h"

namespace apsis {

class zunNumberUtil {
public:
    struct Circle {
        double x = 0, y = 0, radius = 0;
    };

    struct RotatedSquare {
        double x = 0, y = 0, half_side = 0, angle = 0;
    };

    // A corner of a square and the two edges from it. A square that moves or turns needs a fresh cache.
    struct SquareCache {
        bool filled = false;
        Point p1, p21, p41;
    };

    // Uniform in [min, max).
    static double randomFloat(double min = 0, double max = 1);

    // Both ends included, but each half as likely as a value between them.
    static int randomInteger(int min = 0, int max = 100);

    // The value in [min, max] that a hash picks.
    static int randomIntegerDx(int min, int max, int crc);

    // CRC-16/CCITT over UTF-16 units in a register that is never masked, so up to 31 bits wide. Stored flags
    // and the servers depend on these very values.
    static int crc16(std::string_view uts);

    // The value, 0 to 65535, at `position` of the sequence that two seeds name. A zero seed continues a
    // shared, randomly seeded stream instead.
    static int randomDx(int position = 1, int initseed_mv = 0, int initseed_mz = 0);
    // The same as one of 0, 0.001 ... 0.999.
    static double randomDxf(int position = 1, int initseed_mv = 0, int initseed_mz = 0);

    static constexpr double lerp(double needle, double left_v, double right_v, bool clamped = false) {
        return mix(left_v, right_v, clamped ? clamp(needle) : needle);
    }
    static constexpr double lerpQuadratic(double needle, double a, double b, double c) {
        return lerp(needle, lerp(needle, a, b), lerp(needle, b, c));
    }
    static constexpr double lerpCubic(double needle, double a, double b, double c, double d) {
        return lerp(needle, lerpQuadratic(needle, a, b, c), lerpQuadratic(needle, b, c, d));
    }

    static double dist_xy(double xy1x, double xy1y, double xy2x, double xy2y, bool dosqrt = true);

    // Unlike std::clamp, accepts crossed bounds. NaN stays NaN.
    static constexpr double clamp(double value, double firstValue = 0, double secondValue = 1) {
        return value < firstValue ? firstValue : value > secondValue ? secondValue : value;
    }
    // Limits the magnitude and keeps the sign; zero counts as positive.
    static double clampSigned(double value, double firstValue, double secondValue);
    static constexpr int sign(double n) { return n == 0 ? 0 : n < 0 ? -1 : 1; }

    // Both round toward zero: to a whole number, and to a multiple of `div_value`.
    static double uniformFloor(double num);
    static double roundDecimalToBase(double value, double div_value);

    // Skip to the first digit or sign and read all the rest: "=120" is 120, but "12px" is 0, or NaN. `def` is
    // for a text with nothing to read, and for one listed in `nullseq`.
    static int str2int(std::string_view str, int def = 0, std::span<const std::string_view> nullseq = {});
    static double str2num(std::string_view str, double def = 0,
                          std::span<const std::string_view> nullseq = {});

    // A zero-padded count, cut to tens from `lim1` on and to hundreds from `lim2` on; a limit of 0 is none.
    static std::string padZeroNice(double value, int numww = 3, double lim1 = 0, double lim2 = 0);
    // A level or a battle number as the reports group it: three digits, by tens from 15 and by hundreds from
    // 100, which keeps the reports short.
    static std::string reportBucket(double value);

    // Sine and cosine from tables with a step of about 0.003 radians. They give 0 until mathInit has run.
    static void mathInit();
    static double mathSin(double angle);
    static double mathCos(double angle);

    static bool isPointInsideCircle(double px, double py, const Circle& circle);
    // The edges belong to a turned square, but not to an upright one.
    static bool isPointInsideRotatedSquare(double px, double py, const RotatedSquare& square,
                                           SquareCache& cache);
};

}  // namespace apsis

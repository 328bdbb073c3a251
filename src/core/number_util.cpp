/*
 * Draws random numbers, replays seeded sequences, hashes texts, reads and pads numbers, and does
 * table trigonometry and hit tests. The seeded generator runs two multiply-with-carry components
 * side by side and takes the start of its shared stream from randomFloat, so a zero seed makes a
 * call depend on what ran before it. Both text readers share one search for the first readable
 * character and differ in the characters they accept. The sine and cosine tables are process-wide
 * and have to be filled by mathInit before the first lookup.
 */
#include "core/number_util.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/random.h"
#include "base/text.h"
#include "core/string_util.h"

namespace apsis {
namespace {

// Serves as the mask of the low half, as the upper bound when the shared stream is seeded, and as
// the start value of the CRC register.
constexpr int kLow16 = 0xFFFF;

// Marsaglia's multiply-with-carry pair, in wrapping signed arithmetic.
constexpr int kMultiplierV = 18000;
constexpr int kMultiplierZ = 36969;
constexpr int kFractionSteps = 1000;

// The shared stream. A negative component counts as unset, also one that has merely wrapped around.
int shared_mv = -1;
int shared_mz = -1;

// Steps one component and returns its state; zero steps return the seed itself. With seed 1 and
// multiplier 18000, one step gives 18000 and two give 18000 * 18000 = 324000000.
int advance(int seed, int& shared, int multiplier, int steps) {
    // Runs before the seed is looked at, so even a seeded call can use up a draw of the shared
    // random source.
    if (shared < 0) shared = toInt(zunNumberUtil::randomFloat(0, kLow16));
    int state = seed != 0 ? seed : shared;
    for (int i = 0; i < steps; ++i) {
        // The low half is multiplied and the high half added as the carry. The product needs 64
        // bits: 65535 * 36969 is above the int range, and the cast wraps it. A negative state
        // shifts in its sign, so its carry is negative too.
        state = static_cast<int>(std::int64_t{multiplier} * (state & kLow16) + (state >> 16));
    }
    // A seeded call leaves the position of the shared stream alone.
    if (seed == 0) shared = state;
    return state;
}

// A full turn in a power of two of entries, so that an index wraps by masking.
constexpr int kTableSize = 2048;
constexpr double kRadiansPerEntry = 2 * kPi / kTableSize;
constexpr double kEntriesPerRadian = kTableSize / (2 * kPi);

constexpr int kReportDigits = 3;
constexpr int kReportByTensFrom = 15;
constexpr int kReportByHundredsFrom = 100;

std::array<double, kTableSize> sine_table;
std::array<double, kTableSize> cosine_table;

int tableIndex(double angle) {
    // Masking also wraps negative angles: -0.01 scales to -3.26, becomes -3 and lands on entry
    // 2045, three before the full turn.
    return toInt(angle * kEntriesPerRadian) & (kTableSize - 1);
}

std::optional<double> readFromFirstOf(std::string_view text, std::string_view starters,
                                      std::span<const std::string_view> null_texts) {
    const std::size_t start = text.find_first_of(starters);
    // Compared with the whole text, before anything is skipped.
    const bool is_null = std::find(null_texts.begin(), null_texts.end(), text) != null_texts.end();
    if (is_null || start == std::string_view::npos) return std::nullopt;
    return textToNumber(text.substr(start));
}

}  // namespace

double zunNumberUtil::randomFloat(double min, double max) {
    return sharedRandom().between(min, max);
}

int zunNumberUtil::randomInteger(int min, int max) {
    // For 0 to 2, the draws below 0.5 give 0, those from 0.5 to below 1.5 give 1, and the rest
    // give 2.
    return toInt(roundHalfUp(randomFloat(min, max)));
}

int zunNumberUtil::randomIntegerDx(int min, int max, int crc) {
    if (min > max) std::swap(min, max);
    // In 64 bits neither the width of the range nor the absolute value of the lowest int
    // overflows. For 5 to 10 and a hash of 13, 13 % 6 is 1, which gives 6.
    return static_cast<int>(min + std::abs(std::int64_t{crc}) % (std::int64_t{max} - min + 1));
}

int zunNumberUtil::crc16(std::string_view uts) {
    constexpr std::uint32_t kPolynomial = 0x1021;
    constexpr std::uint32_t kTestedBit = 0x8000;
    if (uts.empty()) return 0;

    std::uint32_t crc = kLow16;
    for (const char16_t unit : toUtf16(uts)) {
        // A unit above 0xFF reaches past bit 15. Those high bits are never tested, but they stay
        // in the result.
        crc ^= std::uint32_t{unit} << 8;
        for (int bit = 0; bit < 8; ++bit) crc = crc & kTestedBit ? crc << 1 ^ kPolynomial : crc << 1;
    }
    // Negated as unsigned, so that the one value without a positive twin stays as it is.
    return static_cast<int>(static_cast<int>(crc) < 0 ? 0 - crc : crc);
}

// Every call replays from the seeds, so its cost grows with the position. Seeds 1 and 1 at
// position 1 give 18000 ^ 36969 = 54841. Each seed is judged by itself: if just one is zero, only
// that half comes from the shared stream.
int zunNumberUtil::randomDx(int position, int initseed_mv, int initseed_mz) {
    const int mv = advance(initseed_mv, shared_mv, kMultiplierV, position);
    const int mz = advance(initseed_mz, shared_mz, kMultiplierZ, position);
    return (mz ^ mv) & kLow16;
}

double zunNumberUtil::randomDxf(int position, int initseed_mv, int initseed_mz) {
    // 54841 leaves 841 and gives 0.841.
    return randomDx(position, initseed_mv, initseed_mz) % kFractionSteps / double{kFractionSteps};
}

double zunNumberUtil::dist_xy(double xy1x, double xy1y, double xy2x, double xy2y, bool dosqrt) {
    const Point offset(xy2x - xy1x, xy2y - xy1y);
    return dosqrt ? offset.length() : dot(offset, offset);
}

double zunNumberUtil::clampSigned(double value, double firstValue, double secondValue) {
    // The bounds are sorted first, so their order does not matter: -7 within 5 and 2 becomes -5,
    // and 0 becomes 2.
    const double magnitude =
        clamp(std::abs(value), std::min(firstValue, secondValue), std::max(firstValue, secondValue));
    return value < 0 ? -magnitude : magnitude;
}

double zunNumberUtil::uniformFloor(double num) {
    return std::trunc(num);
}

double zunNumberUtil::roundDecimalToBase(double value, double div_value) {
    return toInt(value / div_value) * div_value;
}

int zunNumberUtil::str2int(std::string_view str, int def, std::span<const std::string_view> nullseq) {
    // The dot is not a starter here, so ".5" is read from the 5 and gives 5, whereas str2num
    // starts at the dot.
    return toInt(readFromFirstOf(str, "+-0123456789", nullseq).value_or(def));
}

double zunNumberUtil::str2num(std::string_view str, double def, std::span<const std::string_view> nullseq) {
    return readFromFirstOf(str, "+-.0123456789", nullseq).value_or(def);
}

std::string zunNumberUtil::padZeroNice(double value, int numww, double lim1, double lim2) {
    if (std::isnan(value)) value = 0;
    // The larger limit goes first, since a value past it is usually past the smaller one too. With
    // the limits of reportBucket, 37 is cut to 30 and 250 to 200.
    if (lim2 > 0 && value >= lim2) {
        value = roundDecimalToBase(value, 100);
    } else if (lim1 > 0 && value >= lim1) {
        value = roundDecimalToBase(value, 10);
    }
    return zunStringUtil::padZero(value, numww);
}

std::string zunNumberUtil::reportBucket(double value) {
    return padZeroNice(value, kReportDigits, kReportByTensFrom, kReportByHundredsFrom);
}

void zunNumberUtil::mathInit() {
    for (int i = 0; i < kTableSize; ++i) {
        sine_table[i] = std::sin(i * kRadiansPerEntry);
        cosine_table[i] = std::cos(i * kRadiansPerEntry);
    }
}

double zunNumberUtil::mathSin(double angle) {
    return sine_table[tableIndex(angle)];
}

double zunNumberUtil::mathCos(double angle) {
    return cosine_table[tableIndex(angle)];
}

bool zunNumberUtil::isPointInsideCircle(double px, double py, const Circle& circle) {
    // Comparing squares spares the root; a point on the rim is inside.
    return dist_xy(px, py, circle.x, circle.y, false) <= circle.radius * circle.radius;
}

bool zunNumberUtil::isPointInsideRotatedSquare(double px, double py, const RotatedSquare& square,
                                               SquareCache& cache) {
    constexpr double kUprightBelow = 0.01;
    const double half = square.half_side;
    // Only angles near zero take this path, not quarter turns, and it neither reads nor fills the
    // cache.
    if (std::abs(square.angle) < kUprightBelow) {
        return std::abs(px - square.x) < half && std::abs(py - square.y) < half;
    }

    if (!cache.filled) {
        const auto corner = [&](int index) {
            const double angle = square.angle + index * kPi / 2 - kPi / 4;
            return Point(square.x, square.y) + Point::polar(Point(half, half).length(), angle);
        };
        const Point first = corner(0);
        // Corners 1 and 3 are the two neighbours of corner 0, so the stored edges meet there at a
        // right angle.
        cache = {true, first, corner(1) - first, corner(3) - first};
    }
    const Point offset = Point(px, py) - cache.p1;
    const auto lies_along = [offset](Point edge) {
        // The projection on an edge must fall between its ends. With edge (0, 2) and offset (-1,
        // 1) the product is 2, within 0 to 4.
        return 0 <= dot(offset, edge) && dot(offset, edge) <= dot(edge, edge);
    };
    return lies_along(cache.p21) && lies_along(cache.p41);
}

}  // namespace apsis

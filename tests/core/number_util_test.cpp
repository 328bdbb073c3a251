/*
 * Checks the number helpers against exact results: the text hash, seeded and shared random draws,
 * parsing, count buckets, interpolation, table-based sines and hit tests. The hash and the seeded
 * draws are fixed sequences, so any change in their arithmetic shows up here. Draws without seeds
 * come from a shared stream, and the tests that use it create a CoreEnvironment first.
 */
#include "core/number_util.h"

#include <gmock/gmock.h>

#include <climits>

#include "support/core_environment.h"

namespace apsis {
namespace {

using Util = zunNumberUtil;

TEST(NumberUtil, HashesUtf16UnitsInAnUnmaskedRegister) {
    // The register is not cut to 16 bits, whatever the name says: "abc" gives 267759286, far above
    // 65535. A character outside the basic plane goes in as two surrogate units.
    const std::pair<const char*, int> cases[] = {{"", 0},
                                                 {"a", 9936247},
                                                 {"abc", 267759286},
                                                 {"123456789", 1267804593},
                                                 {"Привет", 231321354},
                                                 {"я🚀", 1117708479}};
    for (const auto& [text, hash] : cases) EXPECT_EQ(Util::crc16(text), hash) << text;
}

TEST(NumberUtil, SeedsNameFixedSequences) {
    EXPECT_EQ(Util::randomDx(1, 1, 1), 54841);
    EXPECT_EQ(Util::randomDx(0, 5, 7), 2);
    EXPECT_EQ(Util::randomDx(1000, 12345, -7), 57420);
    // The same seeds as in the first line: the last three digits of 54841 taken as thousandths.
    EXPECT_EQ(Util::randomDxf(1, 1, 1), 0.841);

    // The bounds may come in reverse order. The seed INT_MIN below has no positive counterpart in
    // an int, so simply negating it would overflow.
    EXPECT_EQ(Util::randomIntegerDx(10, 1, -7), 8);
    EXPECT_EQ(Util::randomIntegerDx(0, 9, INT_MIN), 8);
}

TEST(NumberUtil, OnlyZeroSeedsMoveTheSharedStream) {
    const CoreEnvironment core;
    // A first argument of 0 reads the stream without moving it, so the reads on both sides of the
    // seeded call agree. A first argument of 1 without seeds moves it on.
    const int before = Util::randomDx(0);
    Util::randomDx(5, 1, 1);
    EXPECT_EQ(Util::randomDx(0), before);
    EXPECT_NE(Util::randomDx(1), before);
}

TEST(NumberUtil, DrawsEndValuesHalfAsOften) {
    const CoreEnvironment core;
    std::array<int, 3> counts{};
    // Rounding a draw between 0 and 2 gives each end half a unit and the middle a whole one, so
    // about 2000, 4000 and 2000 are expected. at() throws if a draw falls outside the range.
    for (int i = 0; i < 8000; ++i) ++counts.at(Util::randomInteger(0, 2));
    EXPECT_NEAR(counts[0], 2000, 150);
    EXPECT_NEAR(counts[2], 2000, 150);
}

TEST(NumberUtil, ReadsNumbersAfterAnyPrefix) {
    // Anything before the number is skipped, but not what follows it: "12px" gives 0. A text
    // without a number gives the default 5. A value too large for an int wraps around, so 2^32 + 1
    // becomes 1.
    const std::pair<const char*, int> cases[] = {{"", 5},      {"абв", 5},  {"=120", 120},    {"ж-12", -12},
                                                 {"12.7", 12}, {"12px", 0}, {"4294967297", 1}};
    for (const auto& [text, number] : cases) EXPECT_EQ(Util::str2int(text, 5), number) << text;
    EXPECT_EQ(Util::str2num("x.5"), 0.5);
    EXPECT_TRUE(std::isnan(Util::str2num("1.2.3")));
    // The last argument lists texts that are to be read as no number at all.
    EXPECT_EQ(Util::str2num("-1", 2, std::array<std::string_view, 1>{"-1"}), 2);
}

TEST(NumberUtil, BucketsCounts) {
    // With these arguments counts below 15 stay exact, from 15 they are cut down to tens and from
    // 100 to hundreds, so 99 gives "090" and 1234 gives "1200". NaN counts as zero.
    const std::pair<double, const char*> cases[] = {{kNaN, "000"}, {14, "014"},  {15, "010"},
                                                    {99, "090"},   {250, "200"}, {1234, "1200"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(Util::padZeroNice(count, 3, 15, 100), text);
        EXPECT_EQ(Util::reportBucket(count), text);
    }
}

TEST(NumberUtil, InterpolatesClampsAndRounds) {
    EXPECT_EQ(Util::lerp(2, 10, 20), 30);
    EXPECT_EQ(Util::lerp(2, 10, 20, true), 20);
    // A Bezier curve with the four values as control points: halfway it is (0 + 3 * 8 + 3 * 16 +
    // 0) / 8 = 9.
    EXPECT_EQ(Util::lerpCubic(0.5, 0, 8, 16, 0), 9);
    // Limits the size of the number and keeps its sign. The two limits may come in either order,
    // and zero counts as positive.
    EXPECT_EQ(Util::clampSigned(-50, 20, 0), -20);
    EXPECT_EQ(Util::clampSigned(0, 5, 20), 5);
    // Halves go towards the greater number, so -2.5 tens become -2 and not -3.
    EXPECT_EQ(Util::roundDecimalToBase(-25, 10), -20);
}

TEST(NumberUtil, LooksSinesUpWithoutInterpolating) {
    Util::mathInit();
    EXPECT_EQ(Util::mathSin(kPi / 2), 1);
    // The answer is a table entry as it stands, so a small angle gives exactly 0. This is also why
    // the next check allows a difference of 0.003.
    EXPECT_EQ(Util::mathSin(-0.003), 0);
    EXPECT_NEAR(Util::mathSin(-1), std::sin(-1), 0.003);
    EXPECT_EQ(Util::mathCos(2 * kPi), 1);
    EXPECT_EQ(Util::mathCos(kNaN), 1);
}

TEST(NumberUtil, HitTestsShapes) {
    // The offset 3, 4 lies exactly 5 from the centre: the rim of a circle counts as inside.
    EXPECT_TRUE(Util::isPointInsideCircle(13, 4, {10, 0, 5}));
    EXPECT_FALSE(Util::isPointInsideCircle(13, 4.1, {10, 0, 5}));

    Util::SquareCache cache;
    EXPECT_TRUE(Util::isPointInsideRotatedSquare(109, 9, {100, 0, 10, 0.009}, cache));
    // Turned exactly, this point would lie at 10 * cos(0.009) = 9.9996 along the side, just
    // inside. It counts as outside because so small an angle is treated as none, and the edge of a
    // square does not belong to it.
    EXPECT_FALSE(Util::isPointInsideRotatedSquare(110, 0, {100, 0, 10, 0.009}, cache));

    // Turned by 45 degrees, the square has its corners 14.14 from the centre. So 14 along the axis
    // is inside, while 8 and 8 add up to 16 and lie beyond a side. The cache was last used for
    // another square and has to follow the change.
    const Util::RotatedSquare diamond{100, 0, 10, kPi / 4};
    for (const double side : {-1, 1}) {
        EXPECT_TRUE(Util::isPointInsideRotatedSquare(100 + 14 * side, 0, diamond, cache));
        EXPECT_FALSE(Util::isPointInsideRotatedSquare(108, 8 * side, diamond, cache));
        EXPECT_FALSE(Util::isPointInsideRotatedSquare(92, 8 * side, diamond, cache));
    }
}

}  // namespace
}  // namespace apsis

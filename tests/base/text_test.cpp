/*
 * The text, number, url and clock helpers are tested on edge cases: split surrogate pairs,
 * malformed input, overflow and calendar borders. Texts are UTF-8, but their lengths and positions
 * count UTF-16 units.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/number.h"
#include "base/url.h"

namespace apsis {
namespace {

TEST(Text, CountsAndCutsInUtf16Units) {
    // The emoji takes units 2 and 3, so o is at 4 and the length is 6.
    const std::string text = "Ёж😀ok";
    EXPECT_EQ(length16(text), 6);
    EXPECT_EQ(substr16(text, 1, 3), "ж😀");
    EXPECT_EQ(substr16(text, -2), "ok");
    EXPECT_EQ(substr16(text, 99), "");
    // A negative end becomes 0 and the ends are swapped, which gives units 0 to 2.
    EXPECT_EQ(substring16(text, 2, -5), "Ёж");
    EXPECT_EQ(indexOf16(text, "o"), 4);
    EXPECT_EQ(unitAt16(text, 3), 0xDE00);
    // This cut splits the emoji, and joining the halves must restore it.
    EXPECT_EQ(toUtf16(substr16(text, 0, 3) + substr16(text, 3)), toUtf16(text));
    // The order is by unit: the emoji begins with 0xD83D, below 0xFFFD, although its code point is
    // higher.
    EXPECT_TRUE(less16("😀", "\uFFFD"));
    EXPECT_EQ(toUtf16("a\xD0"
                      "b\xFF"),
              u"a\uFFFDb\uFFFD");
}

TEST(Text, ChangesCaseTrimsAndSplits) {
    // × and ÷ are 0x20 apart, like a capital and its small letter, but must stay unchanged.
    EXPECT_EQ(toLower("ЁЖИК Їжак École ×"), "ёжик їжак école ×");
    EXPECT_EQ(toUpper("ёжик ґанок école ÷"), "ЁЖИК ҐАНОК ÉCOLE ÷");
    EXPECT_EQ(trimmed("\u00A0 да нет\n"), "да нет");
    EXPECT_EQ(trimmed("  "), "");
    EXPECT_EQ(split("a||b|", "|"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(listsWord("GL_A  GL_AB GL_B", "GL_AB") && listsWord("GL_A GL_B", "GL_B"));
    EXPECT_FALSE(listsWord("GL_AB GL_BC", "GL_B") || listsWord("", "GL_B"));
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
}

TEST(Number, PrintsTheShortestForm) {
    // Plain digits are used up to 1e21 and down to 0.000001, and an exponent beyond them. Each
    // text must also read back as the same number.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {-40, "-40"},
        {1e16, "10000000000000000"},
        {1736942400000.5, "1736942400000.5"},
        {1.5e20, "150000000000000000000"},
        {1e21, "1e+21"},
        {0.000001, "0.000001"},
        {-1.25e-7, "-1.25e-7"},
        {-kInfinity, "-Infinity"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(numberToText(number), text);
        EXPECT_EQ(textToNumber(text), number);
    }
}

TEST(Number, ReadsStrictlyOrFromTheFront) {
    for (const char* text : {"inf", "nan", "1e", "--1", "0x", ".", "1 2"}) {
        EXPECT_TRUE(std::isnan(textToNumber(text))) << text;
    }
    EXPECT_EQ(textToNumber("+.5"), 0.5);
    EXPECT_EQ(parseLeadingNumber(" -12.5px"), -12.5);
    EXPECT_EQ(parseLeadingInteger("0xFFz"), 255);
    EXPECT_EQ(parseLeadingInteger("12.9"), 12);
}

TEST(Number, IntegersWrapAndNeverTrap) {
    // Fractions are cut off, then the value wraps modulo 2^32: 4294967297 becomes 1 and 2147483648
    // becomes INT32_MIN. Numbers that are not finite give 0.
    const std::pair<double, int> cases[] = {{-2.7, -2}, {kNaN, 0},         {kInfinity, 0},
                                            {1e300, 0}, {4294967297.0, 1}, {2147483648.0, INT32_MIN}};
    for (const auto& [number, whole] : cases) EXPECT_EQ(toInt(number), whole) << number;
    EXPECT_EQ(toUint(-1), 0xFFFFFFFF);
    EXPECT_EQ(roundHalfUp(-2.5), -2);
}

TEST(Url, QueriesRoundTrip) {
    const QueryFields fields = {{"nick", "Кира & Co+"}, {"empty", ""}};
    EXPECT_EQ(decodeQuery(encodeQuery(fields)), fields);
    // A percent sign without two hex digits after it is kept as it is.
    EXPECT_EQ(decodeQuery("a=1+2%&b=%zz%41"), (QueryFields{{"a", "1 2%"}, {"b", "%zzA"}}));
}

TEST(Clock, ManualTimeAndTheCalendar) {
    // 22:00 UTC on 29 February plus 180 minutes is 01:00 on 1 March, a Friday.
    ManualClock clock(DateTime{.year = 2024, .month = 2, .day = 29, .hour = 22}.utcToWallMs(), 180);
    for (int i = 0; i < 10 * kTicksPerSecond; ++i) clock.advanceOneTick();
    EXPECT_EQ(currentClock().tickMs(), 10'000);

    const DateTime now = DateTime::local(currentClock().wallMs());
    EXPECT_EQ(std::tuple(now.month, now.day, now.hour, now.second, now.weekday), std::tuple(3, 1, 1, 10, 5));
    EXPECT_EQ(now.localToWallMs(), currentClock().wallMs());
    // Month 13 is January 2025, and its day 0 is 31 December 2024.
    EXPECT_EQ(DateTime::utc(DateTime{.year = 2024, .month = 13, .day = 0}.utcToWallMs()).day, 31);
    EXPECT_EQ(DateTime::utc(-1).year, 1969);
}

}  // namespace
}  // namespace apsis

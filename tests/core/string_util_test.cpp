/*
 * Pins the text helpers of zunStringUtil to exact results, mostly one edge case to a line. Strings
 * are held as UTF-8, while the cutting and padding helpers count UTF-16 units, so Cyrillic letters
 * (two bytes, one unit) and an emoji (four bytes, two units) are mixed in to expose a wrong unit
 * of counting. The calls share no state and need no order.
 */
#include "core/string_util.h"

#include <gmock/gmock.h>

#include "base/text.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using Util = zunStringUtil;

TEST(StringUtil, FindsTextBetweenMarkers) {
    // The only ";" lies before "b=", so no end marker follows the start and the default is
    // returned. Markers that touch, as in the next case, give an empty text instead.
    EXPECT_EQ(Util::between("a=1;b=2", "b=", ";", "none"), "none");
    EXPECT_EQ(Util::between("ab", "a", "b", "none"), "");
    // An empty start marker means the beginning of the text, and an empty end marker means its
    // end.
    EXPECT_EQ(Util::between("x[y]z", "", "]"), "x[y");
    EXPECT_EQ(Util::between("x[y]z", "[", ""), "y]z");
    EXPECT_EQ(Util::between("<title='Кира🚀'>", "'", "'"), "Кира🚀");

    // An end marker right after the start does not close the part. The second "<p>" therefore runs
    // on to the last "</p>" and yields "</p>x".
    EXPECT_THAT(Util::betweenAll("<p>a</p><p></p>x</p>", "<p>", "</p>"), ElementsAre("a", "</p>x"));
    // The search goes on just behind the previous start marker, not behind the end, so the inner
    // "«" opens a part of its own. The last "«" has no end and gives nothing.
    EXPECT_THAT(Util::betweenAll("«а«б»«»🚀»«", "«", "»"), ElementsAre("а«б", "б", "»🚀"));
    EXPECT_THAT(Util::betweenAll("[a][b][c]", "[", "]", 2), ElementsAre("a", "b"));
}

TEST(StringUtil, TakesRunsOfWholeCharacters) {
    EXPECT_EQ(Util::spanIncluded("img_ww=120_hh=80", "_ww", "=0123456789"), "=120");
    // In UTF-8 "в" begins with the same byte as "а" and "б", so comparing bytes would take half of
    // it into the run.
    EXPECT_EQ(Util::spanIncluded("x:абба🚀вб", ":", "аб🚀"), "абба🚀");
    EXPECT_EQ(Util::spanIncluded("x:rest", ":", std::nullopt), "rest");
    EXPECT_EQ(Util::spanExcluded("уровень.ge", "", "ь."), "уровен");
    EXPECT_EQ(Util::spanExcluded("abc", "x", ".", "d"), "d");
    EXPECT_EQ(Util::trimAll(" \n\tда нет\r "), "да нет");
    EXPECT_EQ(Util::trimAll("аабва", "а"), "бв");
    EXPECT_EQ(Util::trimAll("  "), "");
}

TEST(StringUtil, CutsAndPadsByUtf16Units) {
    EXPECT_EQ(Util::limitString("абвгде", 3), "абв...");
    EXPECT_EQ(Util::limitString("абвгде", 3, false), "...где");
    EXPECT_EQ(Util::limitString("я🚀", 3), "я🚀");
    // The emoji takes two units, so a limit of 2 leaves only its first surrogate after the letter.
    // The result is compared in UTF-16 to make that half visible.
    EXPECT_EQ(toUtf16(Util::limitString("я🚀", 2, true, "")), (std::u16string{u'я', 0xD83D}));
    EXPECT_EQ(Util::right("яма🚀", 3), "а🚀");
    EXPECT_EQ(Util::right("ям", 5), "ям");
    EXPECT_EQ(Util::padChar("я🚀", "·", 5, false), "я🚀··");
    // The minus sign counts as a character: "-5" has two, so one zero goes in front of the whole
    // text.
    EXPECT_EQ(Util::padZero(-5, 3), "0-5");
    EXPECT_EQ(Util::padZero(1234, 3), "1234");
}

TEST(StringUtil, ReplacesMarkedParts) {
    EXPECT_EQ(Util::stripTags("а<b>в</b>"), "ав");
    // "<>" does not close at once, so the tag runs to the second ">" and takes the "b" with it. An
    // opening bracket that is never closed, as in the next case, is dropped alone.
    EXPECT_EQ(Util::stripTags("a<>b>c"), "ac");
    EXPECT_EQ(Util::stripTags("1 < 2 <"), "1  2 ");
    EXPECT_EQ(Util::gsubBetweens("{{ю}} {{я}}", "{{", "}}", [](std::string_view in) { return toUpper(in); }),
              "Ю Я");
    // The entries are applied one after another to the result so far: "abcab" becomes "-c-", and
    // only then does "-c" match, leaving "--".
    EXPECT_EQ(Util::gsubArray("abcab", {"ab", "-c"}, "-"), "--");
}

TEST(StringUtil, SplitsOutsideBrackets) {
    EXPECT_THAT(Util::breakupBalanced("t0,ж(1,[2]),-", ","), ElementsAre("t0", ",", "ж(1,[2])", ",", "-"));
    // Each character of the second argument is a separator by itself, and separators are returned
    // as elements of their own.
    EXPECT_THAT(Util::breakupBalanced(",;", ";,"), ElementsAre(",", ";"));
    // The unmatched ")" takes the first comma off the outer level, so it does not split; the "("
    // restores the level before the second comma.
    EXPECT_THAT(Util::breakupBalanced("a),b(,c", ","), ElementsAre("a),b(", ",", "c"));
    EXPECT_THAT(Util::breakupBalanced("a,b", ""), ElementsAre("a,b"));
    EXPECT_THAT(Util::breakupBalanced("", ","), IsEmpty());
}

TEST(StringUtil, ReadsAndBuildsAddresses) {
    EXPECT_EQ(Util::appendUrlQueryPair("f.json", "v", 12), "f.json?v=12");
    EXPECT_EQ(Util::appendUrlQueryPair("f?a=1", "v", "a b+/&~я"), "f?a=1&v=a%20b+/%26%7E%D1%8F");
    EXPECT_EQ(Util::appendUrlQueryPair("f", "v", nullptr), "f?v=");
    EXPECT_EQ(Util::getUrlPath("a/b\\c.png"), "a/b\\");
    EXPECT_EQ(Util::getUrlPath("c.png"), "");
    EXPECT_EQ(Util::getUrlIgnoreQuery("a?x?y"), "a");
    // A question mark in first place is not taken as the start of a query, so the address is never
    // cut down to nothing.
    EXPECT_EQ(Util::getUrlIgnoreQuery("?x"), "?x");
    EXPECT_EQ(Util::getUrlDomain("https://ab/c/d"), "https://ab");
    // Without a slash after the host no domain is found, and the result is empty.
    EXPECT_EQ(Util::getUrlDomain("https://game.test"), "");
    EXPECT_THAT(Util::getLinks("см. https://a.test/b?c=1:80 и http://d"),
                ElementsAre("https://a.test/b?c=1"));
    EXPECT_THAT(Util::getLinks("http:/no"), IsEmpty());
}

TEST(StringUtil, ReadsColours) {
    const struct {
        const char* text;
        // For "#" colours without alpha, with_alpha adds FF, and a given alpha is kept. Plain
        // numbers carry alpha inverted: 0x80 becomes 0xFF - 0x80 = 0x7F, and the absent alpha of
        // 16711680 becomes FF. Empty text and "null" return the default untouched.
        std::uint32_t plain, with_alpha;
    } cases[] = {
        {"#336699", 0x336699, 0xFF336699},
        {"#80336699", 0x80336699, 0x80336699},
        {"#abc", 0xAABBCC, 0xFFAABBCC},
        {"16711680", 0xFF0000, 0xFFFF0000},
        {"0x80336699", 0x80336699, 0x7F336699},
        {"zz", 0, 0xFF000000},
        {"null", 7, 7},
        {"", 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::hex2color(c.text, 7), c.plain) << c.text;
        EXPECT_EQ(Util::hex2color(c.text, 7, true), c.with_alpha) << c.text;
    }
}

TEST(StringUtil, JoinsAndPicks) {
    EXPECT_EQ(Util::appendDelimited("", ",", "x"), "x");
    EXPECT_EQ(Util::appendDelimited("a", ","), "a,");
    EXPECT_EQ(Util::appendDelimited("a", ",", ""), "a");
    // The index wraps around the list: 4 modulo 3 elements is 1, which is "b".
    EXPECT_EQ(Util::getStringListElement("a,b,c", ",", 4), "b");

    // The name is random, so only its shape and, below, its length can be compared.
    EXPECT_THAT(Util::randomChinaName(), MatchesRegex("[A-Z][oiuea]([a-z][oiuea]){2}-[a-z]{2}"));
    for (const auto& [len, letters] : {std::pair{1, 3u}, {5, 2u}, {-1, 6u}, {-9, 0u}}) {
        EXPECT_EQ(Util::randomChinaName(len).size(), letters);
    }
}

}  // namespace
}  // namespace apsis

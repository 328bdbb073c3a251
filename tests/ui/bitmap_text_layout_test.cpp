#include "ui/bitmap_text_layout.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "block_font.h"

namespace apsis {
namespace {

// The parsed text, then a letter for each character's style.
std::string parsed(const std::string& markup) {
    const auto format = make<PDBitmapFontTextFormat>(blockFont());
    std::string result = format->parseText2HTMLStyles(markup) + "|";
    for (const auto& style : format->additional_style_perchar) {
        // Bold is tested before colour, so a bold style gives B whatever its colour; a style that
        // is neither bold nor pure red gives a question mark.
        result += !style ? '-' : style->bold ? 'B' : style->color == 0xFF0000u ? 'R' : '?';
    }
    return result;
}

TEST(BitmapTextFormat, StylesReplaceOneAnotherAndOtherTagsVanish) {
    // A closing tag clears the style instead of restoring the outer one, hence the dash for c in
    // the third case. A line break carries a style too, and an unclosed bracket is dropped while
    // the letter after it stays.
    const std::pair<const char*, const char*> cases[] = {
        {"<red>да</red> <b>нет</b>", "да нет|RR-BBB"},
        {"<red><b>я", "я|B"},
        {"<red>a<b>b</b>c</red>", "abc|RB-"},
        {"<red>a<RED>b<br>c", "ab\nc|RRRR"},
        {"a<b", "ab|--"},
        {"''a'", "\"a'|---"},
        {"🚀<red>a", "🚀a|--R"},
    };
    for (const auto& [markup, expected] : cases) EXPECT_EQ(parsed(markup), expected);
}

TEST(BitmapTextFormat, TheNewestDefinitionOfATagWins) {
    // Tags are registered for the whole class, not for one format: parsed makes a new format on
    // each call and still finds them.
    PDBitmapFontTextFormat::addTag({.tag = "«к»", .push_style = GlyphStyle{.color = 0x123456}});
    PDBitmapFontTextFormat::addTag({.tag = "«/к»", .ends_style = true});
    EXPECT_EQ(parsed("«к»a«/к»b"), "ab|?-");
    PDBitmapFontTextFormat::addTag({.tag = "«к»", .push_style = GlyphStyle{.color = 0xFF0000}});
    // An empty tag must not match anywhere or disturb the definitions before it.
    PDBitmapFontTextFormat::addTag({});
    EXPECT_EQ(parsed("«к»a«/к»b"), "ab|R-");
}

TEST(BitmapTextLayout, WrapsKernsAndAligns) {
    // The unknown question mark takes no room: 10 + 10 - 2 puts the last letter at 18. Blanks at a
    // wrap do not count towards the width. Centring uses the limit, not the widest line: (35 - 10)
    // / 2 = 12.5, rounded to 13. A carriage return and a line feed make two breaks.
    const struct {
        const char* text;
        TextAlign align;
        double limit;
        Point size;
        Point last_pen;
    } cases[] = {
        {"ab?я", TextAlign::Left, kInfinity, {28, 20}, {18, 0}},
        {"aa  cc", TextAlign::Left, 45, {20, 40}, {10, 20}},
        {"aa  cc", TextAlign::Left, 50, {50, 20}, {40, 0}},
        {"aaa c", TextAlign::Center, 35, {30, 40}, {13, 20}},
        {"aaa\r\nc", TextAlign::Right, 50, {30, 60}, {40, 40}},
        {"aaaaa", TextAlign::Left, 20, {10, 60}, {40, 0}},
        {"a🚀b", TextAlign::Left, kInfinity, {30, 20}, {20, 0}},
    };
    for (const auto& each : cases) {
        const auto format = make<PDBitmapFontTextFormat>(blockFont(), kNaN, kWhite, each.align);
        std::vector<CharLocation> glyphs;
        const BitmapTextLayout layout =
            layoutCharacters(toUtf16(each.text), *format, each.limit, true, &glyphs);
        EXPECT_EQ(Point(layout.width, layout.height), each.size) << each.text;
        EXPECT_EQ(glyphs.back().pen, each.last_pen) << each.text;
    }
}

TEST(BitmapTextLayout, TruncatesOneLineToWhatFitsWithTheEnding) {
    const auto format = make<PDBitmapFontTextFormat>(blockFont());
    const auto cut = [&](const char16_t* text, double limit) {
        return fromUtf16(getTruncatedText(text, *format, limit, u"..."));
    };
    EXPECT_EQ(cut(u"яяяяя", 50), "яяяяя");
    // The ending is 15 wide, so 45 leaves room for three letters and 44 for only two.
    EXPECT_EQ(cut(u"яяяяя", 45), "яяя...");
    EXPECT_EQ(cut(u"яяяяя", 44), "яя...");
    // The ending stays whole even when it is wider than the limit.
    EXPECT_EQ(cut(u"яяяяя", 5), "...");
    // Text with a line break comes back uncut, whatever the limit.
    EXPECT_EQ(cut(u"яя\nяя", 5), "яя\nяя");
    EXPECT_EQ(cut(u"🚀🚀🚀🚀🚀", 45), "🚀🚀🚀...");
}

TEST(BitmapTextLayout, ACharacterBeyondTheFirst64KIsOneGlyphAtItsPosition) {
    const auto format = make<PDBitmapFontTextFormat>(blockFont());
    std::vector<CharLocation> glyphs;
    layoutCharacters(u"🚀я", *format, kInfinity, false, &glyphs);
    ASSERT_EQ(glyphs.size(), 2U);
    EXPECT_EQ(glyphs[0].glyph, format->font->glyph(U'🚀'));
    EXPECT_EQ(glyphs[1].original_index, 2);
    EXPECT_EQ(glyphs[1].pen, Point(10, 0));
}

}  // namespace
}  // namespace apsis

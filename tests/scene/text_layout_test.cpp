/*
 * Parses short markup into styled text, lays it out at a given width and checks formats, line
 * breaks, alignment and drawn pixels. The parsing tests run without a platform, while those that
 * measure or draw text keep a headless one alive.
 */
#include "scene/text_layout.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/headless/headless_platform.h"
#include "scene/bitmap.h"

namespace apsis {
namespace {

const TextFormat kFormat{.size = 20, .color = 0xFFFFFF};

std::string visibleText(const StyledText& text) {
    std::string visible;
    for (const auto& character : text.characters) appendCodePoint(visible, character.code);
    return visible;
}

TEST(StyledText, DropsTagsAndResolvesFiveEntities) {
    // Unknown entities stay as written, closing tags that match nothing are ignored, and an
    // unfinished tag is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"<title='Кира'><uid='7'>а  <b>б", "а  б"},
        {"&lt;&amp;&gt;&quot;&nbsp;&laquo;", "<&>\"\u00A0&laquo;"},
        {"а</b></font>б<BR/>в", "аб\nв"},
        {"обрыв <font color='#f", "обрыв "},
    };
    for (const auto& [markup, visible] : cases)
        EXPECT_EQ(visibleText(StyledText::html(markup, kFormat)), visible);
}

TEST(StyledText, NestsFormatsAndIndexesTagsInUtf16Units) {
    const auto text =
        StyledText::html("<font color=\"#FF8000\" size='+4'>а<b>🚀</font>&amp;<inline>##в#", kFormat);
    const auto formatOf = [&](size_t i) { return text.formats[text.characters[i].format]; };
    EXPECT_EQ(formatOf(1).color, 0xFF8000u);
    EXPECT_EQ(formatOf(1).size, 24);
    EXPECT_TRUE(formatOf(1).bold);
    // Closing the font also ends the bold that was opened inside it.
    EXPECT_FALSE(formatOf(2).bold);
    // The first letter is one unit, the rocket two and the ampersand one, so the tag stands at 4
    // although character 3 follows it. Only the ## right after the tag count as its placeholders.
    EXPECT_EQ(text.tags.back().index, 4);
    EXPECT_EQ(text.tags.back().placeholders, 2);
}

class TextLayoutTest : public testing::Test {
protected:
    static TextLayout layOut(std::string_view markup, double width = TextLayout::kNoWrap) {
        return TextLayout(StyledText::html(markup, kFormat), width);
    }

    HeadlessPlatform platform_;
};

TEST_F(TextLayoutTest, WrapsAtBlanksHyphensAndBlocksBeforeItCutsAWord) {
    const double width = layOut("капсула").textWidth();
    // Blanks at a break stay on the first line without adding to its width, so the second word
    // starts at 7 + 3 = 10. A \r\n is one break but two indexes, which puts the next letter at 3.
    const std::pair<const char*, int> first_of_second_line[] = {
        {"капсула   летит", 10}, {"кто-нибудь", 4}, {"капсулами", 7}, {"а\r\nб", 3}, {"<i>##<i>##", 2}};
    for (const auto& [markup, index] : first_of_second_line) {
        const TextLayout layout = layOut(markup, width);
        EXPECT_EQ(layout.numLines(), 2) << markup;
        EXPECT_LE(layout.textWidth(), width) << markup;
        EXPECT_EQ(layout.charBoundaries(index)->topLeft(), Point(0, layout.textHeight() / 2)) << markup;
    }
    // Even without room, each line takes one character.
    EXPECT_EQ(layOut("абв", 0).numLines(), 3);
}

TEST_F(TextLayoutTest, AlignsEachLineInTheField) {
    TextLayout layout(StyledText::html("##\n#", {.size = 20, .align = TextAlign::Center}));
    // A placeholder is as wide as the font size: two take 40 and start at (100 - 40) / 2 = 30, one
    // starts at 40.
    layout.alignIn(100);
    EXPECT_EQ(layout.charBoundaries(0)->x, 30);
    EXPECT_EQ(layout.charBoundaries(3)->x, 40);
    EXPECT_FALSE(layout.charBoundaries(2));
    EXPECT_FALSE(layout.charBoundaries(4));
}

TEST_F(TextLayoutTest, ChoosesFaces) {
    EXPECT_GT(layOut("<b>Станция «Апсида»</b>").textWidth(), layOut("Станция «Апсида»").textWidth());
    EXPECT_EQ(layOut("<font face='_typewriter'>iii").textWidth(),
              layOut("<font face='_typewriter'>ЖЖЖ").textWidth());
    EXPECT_EQ(layOut("<font face='../nowhere'>Станция").textWidth(), layOut("Станция").textWidth());
}

TEST_F(TextLayoutTest, HorizontalEdgesFallOnPixelsAtAnyDensity) {
    for (const double density : {1.0, 1.4, 2.0}) {
        for (const char* letter : {"#Т", "#т"}) {
            const auto bitmap = make<Bitmap>(40, 30, density);
            layOut(letter).draw(*bitmap, {0, 0});
            const Pixels& pixels = bitmap->pixels();
            // Scans row by row for the first pixel with an alpha of at least 30, which lies on the
            // letter's top edge. Three pixels further along, that row must be nearly opaque; an
            // edge falling between two pixel rows would leave it paler.
            int first = 0;
            while (first < pixels.width * pixels.height && pixels.rgba[first * 4 + 3] < 30) ++first;
            EXPECT_GE(first % pixels.width, 20 * density) << "the placeholder is blank";
            EXPECT_GT(alphaOf(pixels.argbAt(first % pixels.width + 3, first / pixels.width)), 240) << density;
        }
    }
}

}  // namespace
}  // namespace apsis

/*
 * Builds small bitmap fonts from pixels and XML written in the tests, then checks what drawing
 * single glyphs gives. softFont returns fonts that differ in one page pixel no letter covers, so
 * two of them can be compared glyph by glyph, and it also feeds the glyph stamps. The paged test
 * uses the other form of parse, which asks a callback for page bitmaps by file name.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "scene/bitmap.h"
#include "scene/bitmap_font.h"
#include "scene/glyph_atlas.h"
#include "scene/xml.h"

namespace apsis {
namespace {

// Two letters of white ink with soft edges, on a page twice as dense as the font, and whatever `corner` is in
// the page's last pixel, which no letter covers.
Ref<BitmapFont> softFont(Color corner) {
    Pixels page(64, 32);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 44; ++x) {
            // Neighbouring pixels differ strongly, so a sampling error of even one pixel changes
            // the picture. Writing the same value to all four bytes makes the colour fade along
            // with the alpha, and the four blank columns after each 20 keep the letters apart.
            const auto ink = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
            std::fill_n(page.at(x, y), 4, x % 24 < 20 ? ink : 0);
        }
    }
    // With white this pixel is 255 in every byte and the page holds nothing but white; any other
    // colour makes it a page that cannot be reduced to its alpha.
    const std::array<std::uint8_t, 4> last = {static_cast<std::uint8_t>(redOf(corner)),
                                              static_cast<std::uint8_t>(greenOf(corner)),
                                              static_cast<std::uint8_t>(blueOf(corner)), 255};
    std::copy(last.begin(), last.end(), page.at(63, 31));
    const std::string xml =
        "<font><info face='soft' size='12'/><common lineHeight='16' base='12' density='2'/>"
        "<char id='97' x='0' y='0' width='20' height='24' yoffset='2' xadvance='11'/>"
        "<char id='98' x='24' y='0' width='20' height='24' yoffset='1' xadvance='11'/>"
        "<char id='72' x='0' y='0' width='20' height='24' xadvance='11'/>"
        "<char id='120' x='24' y='4' width='20' height='20' yoffset='2' xadvance='11'/></font>";
    return BitmapFont::parse(make<Bitmap>(std::move(page), 2), *XmlNode::parse(xml));
}

// The red corner forces the second font to keep its colours. The letters have the same pixels in
// both, so pictures must match byte for byte, not just roughly.
TEST(BitmapFonts, AWhitePageKeptAsInkDrawsLikeAPageKeptWhole) {
    const Ref<BitmapFont> ink = softFont(kWhite);
    const Ref<BitmapFont> whole = softFont(0xFF0000);
    ASSERT_TRUE(ink && whole);
    EXPECT_EQ(ink->glyph(U'x')->offset, whole->glyph(U'x')->offset);
    for (const char32_t letter : {U'a', U'b'}) {
        // The page has two pixels per font unit, so scales below 2 shrink it, 2 matches it and 3
        // enlarges it; 1.37 lands between whole pixels.
        for (const double scale : {0.5, 1.0, 1.37, 2.0, 3.0}) {
            for (const int phase : {0, 1, 2}) {
                const BitmapFont::Picture drawn = ink->picture(*ink->glyph(letter), scale, phase);
                const BitmapFont::Picture expected = whole->picture(*whole->glyph(letter), scale, phase);
                EXPECT_EQ(drawn.offset, expected.offset) << int(letter) << " " << scale << " " << phase;
                EXPECT_EQ(drawn.pixels.width, expected.pixels.width);
                EXPECT_EQ(drawn.pixels.rgba, expected.pixels.rgba) << int(letter) << " " << scale;
            }
        }
    }
}

TEST(BitmapFonts, AColouredPageKeepsItsColours) {
    Pixels page(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            std::copy_n(std::array<std::uint8_t, 4>{0, 0, 255, 255}.data(), 4, page.at(x, y));
    // The bitmap is made without a scale and the XML names no density, so at scale 1 the glyph is
    // 8 by 8 pixels and (4, 4) lies well inside it.
    const Ref<BitmapFont> font =
        BitmapFont::parse(make<Bitmap>(std::move(page)),
                          *XmlNode::parse("<font><info face='blue' size='8'/><common lineHeight='8'/>"
                                          "<char id='97' width='8' height='8' xadvance='8'/></font>"));
    const BitmapFont::Picture picture = font->picture(*font->glyph(U'a'), 1, 0);
    EXPECT_EQ(picture.pixels.argbAt(4, 4), 0xFF0000FFu);
}

// Each page is one colour, and every glyph covers the same corner of its own page. The last page's file is
// not there.
TEST(BitmapFonts, EachGlyphIsDrawnFromItsOwnPageAndOneWithoutItsPageIsLeftOut) {
    // These have no alpha byte, so the comparison further down adds 0xFF000000 for the opaque
    // pixel that is drawn.
    const Color kPageColors[] = {0xFF0000, 0x00FF00, 0x0000FF};
    std::map<std::string, Ref<Bitmap>> files;
    for (int page = 0; page < 3; ++page) {
        const auto bitmap = make<Bitmap>(8, 8);
        bitmap->fillRect({0, 0, 8, 8}, kPageColors[page]);
        files[fmt::format("f_{}.png", page)] = bitmap;
    }
    std::string xml =
        "<font><info face='paged' size='8'/><common lineHeight='8' pages='4'/><pages>"
        "<page id='0' file='f_0.png'/><page id='1' file='f_1.png'/><page id='2' file='f_2.png'/>"
        "<page id='3' file='f_3.png'/></pages><chars>";
    // Ids run from 97 to 100, which makes 'a' to 'd' the glyphs of pages 0 to 3. Only 'd' depends
    // on the absent f_3.png.
    for (int page = 0; page < 4; ++page) {
        xml += fmt::format("<char id='{}' width='8' height='8' xadvance='8' page='{}'/>", 'a' + page, page);
    }
    const Ref<BitmapFont> font = BitmapFont::parse(*XmlNode::parse(xml + "</chars></font>"),
                                                   [&](const std::string& file) -> Ref<Bitmap> {
                                                       // A null result tells parse that the page is
                                                       // missing. That alone does not fail the font: it
                                                       // loses the glyphs of that page and lists the file
                                                       // in missingPages.
                                                       const auto found = files.find(file);
                                                       return found == files.end() ? nullptr : found->second;
                                                   });
    ASSERT_TRUE(font);
    for (int page = 0; page < 3; ++page) {
        const BitmapFont::Glyph* glyph = font->glyph(U'a' + page);
        ASSERT_TRUE(glyph) << page;
        EXPECT_EQ(font->picture(*glyph, 1, 0).pixels.argbAt(4, 4), 0xFF000000 | kPageColors[page]) << page;
    }
    EXPECT_FALSE(font->glyph(U'd'));
    EXPECT_THAT(font->missingPages(), testing::ElementsAre("f_3.png"));

    // When the callback finds none of the pages, no glyph could be drawn, and parse returns null
    // instead of an empty font.
    EXPECT_FALSE(BitmapFont::parse(*XmlNode::parse(xml + "</chars></font>"), [](const std::string&) {
        return nullptr;
    })) << "no page at all";
}

// At the largest sizes a glyph is as tall as the shared page, which could then never make room for it.
TEST(GlyphStamps, AGlyphTooLargeForTheSharedPageGetsAPageOfItsOwn) {
    const Ref<BitmapFont> font = softFont(kWhite);
    // The letter is 24 page pixels tall at density 2, or 12 units, so scale 60 makes it about 720
    // pixels tall.
    const GlyphStamp large = glyphStamp(font, *font->glyph(U'a'), 60, 0);
    EXPECT_GE(large.texture->height(), 500);
    // Asking again for the same glyph, scale and phase must return the texture already made, not
    // draw another of this size.
    EXPECT_EQ(glyphStamp(font, *font->glyph(U'a'), 60, 0).texture.get(), large.texture.get());
    const GlyphStamp small = glyphStamp(font, *font->glyph(U'b'), 1, 0);
    EXPECT_LT(small.texture->height(), 40);
}

}  // namespace
}  // namespace apsis

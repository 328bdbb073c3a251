/*
 * Checks the text labels by their measured sizes, the places of their inline blocks and the pixels
 * they draw. The constructor replaces the global styles with a small known set and registers a
 * block font and a "BOX" factory, so expected numbers follow from a few fixed sizes. A test
 * creates a label, puts it on the stage with show and reads it back through its container tags,
 * its renderer or a captured screen. The later tests cover bitmap glyph labels, the renderer's
 * choice of format and native text inputs.
 */
#include <gmock/gmock.h>

#include "block_font.h"
#include "display/container_tags.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene.h"
#include "support/core_environment.h"
#include "ui/bitmap_font_renderer.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

class LabelTest : public testing::Test {
protected:
    // At size 20 a placeholder's box is 20 x 24, two pixels down. A "BOX" is 10 x 10.
    LabelTest() {
        Styles& styles = zunConfigs::STYLES;
        styles.fonts = {{"def", "Roboto-Regular"}, {"def_bm", "blocks"}};
        styles.embeds = {"Roboto-Regular"};
        styles.sizes = {{"def", 20}, {"big", 30}};
        styles.colors = {{"def", 0xFFFFFF}, {"sec", 0x1A253A}};
        // One shadow style is defined, so shadow = 1 finds it and shadow = 9 finds none. Without
        // blur the shadow keeps its pure blue, which pixelsOf can count.
        styles.shadows = {{.distance = 2, .angle = 0, .color = 0x0000FF, .blur_x = 0, .blur_y = 0}};
        BitmapFont::add("blocks", blockFont());
        // The tag lets a test find the block on the stage without knowing how deep the label keeps
        // it.
        left_.factories["BOX"] = [](const std::string&, const LabelOptions&) {
            auto box = UISprite::create();
            box->freezeDimensions(10, 10);
            ContainerTags::tagContainer(box, "box");
            return box;
        };
    }

    template <class T>
    Ref<T> show(Ref<T> node) {
        scene_.stage().addChild(node);
        return node;
    }

    // Counts exact matches in the top left 300 x 150 pixels, with alpha masked out. Pixels blended
    // at a glyph's edge do not match, so the count drops as soon as a drawing gets blurred.
    int pixelsOf(Color color) {
        const Pixels screen = scene_.capture();
        int count = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 300; ++x) count += (screen.argbAt(x, y) & kWhite) == color;
        }
        return count;
    }

    void resizeWindow(PixelSize size) {
        platform_.window().resize(size);
        platform_.poll();
    }

    static Ref<PDBitmapFontRenderer> rendererOf(const Ref<UISprite>& label) {
        return label->anydata["glyph_label"].object<PDBitmapFontRenderer>();
    }

    // Members are built in this order and destroyed in reverse, so the platform outlives the scene
    // that runs on it. Screen captures need gl.
    HeadlessPlatform platform_{{.gl = true}};
    Scene scene_;
    CoreEnvironment core_;
    LabelOptions left_{.align = TextAlign::Left};
};

TEST_F(LabelTest, TakesItsSizeFromTheOptionsOrTheText) {
    const auto sizeOf = [](const char* text, double width, LabelOptions options = {}) {
        const auto label = UIHtmlLabel::create(text, width, options);
        return Point(label->ww(), label->hh());
    };
    // Three placeholders make 3 * 20 = 60 across, and a line is 24 high plus 2 above and below.
    // Width 0 means the natural width, and a negative one adds its amount to it: 10 * 20 + 5 =
    // 205. A given width of 50 is kept when the text wraps, while max_width shrinks to the widest
    // line, 40. With a shadow there are 5 more pixels on each side, so 50 x 30 becomes 60 x 40,
    // and expected_height replaces the height of the text.
    EXPECT_EQ(sizeOf("<space3>", 0), Point(60, 28));
    EXPECT_EQ(sizeOf("<space3>", kNaturalWidth), Point(60, 28));
    EXPECT_EQ(sizeOf("<space10>", -5), Point(205, 28));
    EXPECT_EQ(sizeOf("## ##", 50), Point(50, 52));
    EXPECT_EQ(sizeOf("## ##", 0, {.max_width = 50}), Point(40, 52));
    EXPECT_EQ(sizeOf("#<br>#", 50, {.expected_height = 30, .shadow = 1}), Point(60, 40));
    EXPECT_EQ(sizeOf("#", 50, {.shadow = 9}), Point(50, 28));
}

TEST_F(LabelTest, PlacesBlocksOnTheirCharacters) {
    // A block is centred on the character after it. In the first case that is a blank 60 wide
    // starting at 20, so x is 20 + 30 - 5 = 45 and y is 2 + 12 - 5 = 9. With align='none' it sits
    // at the character's corner, on the second line at 2 + 24 = 26. Two values in atpos centre it
    // on a point of the label instead: 200 / 2 - 5 = 95 and 28 - 5 = 23. With a single value, or
    // no character after it, it is centred on the origin.
    const std::pair<const char*, Point> cases[] = {
        {"#<inline method='BOX'><space3>", {45, 9}},
        {"#<inline method='BOX'>#<b>#", {25, 9}},
        {"🚀&amp;<br><inline method='BOX' align='none'>#", {0, 26}},
        {"<inline method='BOX' align='left' x='3' y='-1'>#", {3, 8}},
        {"<inline method='BOX' align='top right' scale='2'>##", {-10, 2}},
        {"<inline method='BOX' align='0,0,50%,0' scale='2'>#", {10, 2}},
        {"<inline method='BOX' atpos='50%,100%'>#", {95, 23}},
        {"#<inline method='BOX' atpos='50%'>#", {-5, -5}},
        {"#<inline method='BOX'>", {-5, -5}},
    };
    for (const auto& [text, position] : cases) {
        const auto label = show(UIHtmlLabel::create(text, 200, left_));
        EXPECT_EQ(ContainerTags::getContainer("box")->localToGlobal(), position) << text;
        // The label has to go before the next round, or the tag could find this box again.
        UISprite::unchild(label);
    }
    left_.shadow = 1;
    show(UIHtmlLabel::create("<inline method='BOX' align='none' tag='mine'>#", 200, left_));
    // The shadow's margin of 5 moves the character's corner from (0, 2) to (5, 7), and the tag in
    // the markup is used for the lookup.
    EXPECT_EQ(ContainerTags::getContainer("mine")->localToGlobal(), Point(5, 7));
}

TEST_F(LabelTest, UpdatesOnlyWhatChanged) {
    const auto label = show(UIHtmlLabel::create("<inline method='BOX'>#", 200, left_));
    const Ref<UISprite> box = ContainerTags::getContainer("box");
    // The markup differs but yields the same text as before, so nothing is updated and false comes
    // back.
    EXPECT_FALSE(label->update_text("<inline method='BOX'><space>"));
    // With 0 as second argument the text changes and the old block stays. The next update, without
    // it, removes the block.
    EXPECT_TRUE(label->update_text("а", 0));
    EXPECT_TRUE(label->contains(box.get()));
    EXPECT_TRUE(label->update_text("б"));
    EXPECT_FALSE(label->contains(box.get()));
    // From here on updates are refused, and the label still reports its last accepted text, even
    // once disposed.
    label->finalize(false);
    EXPECT_FALSE(label->update_text("в"));
    label->dispose();
    EXPECT_EQ(label->toString(), "[UIHtmlLabel: б/f2]");
}

TEST_F(LabelTest, CachedLabelsShareOneTextureAndRenderOnce) {
    const auto first = show(UIHtmlLabel::create("Кира", 100, {.use_cache = true}));
    // Counting pixels also draws the first label, so its texture is already part of the bytes read
    // next. The capture further down does the same for the second label before the bytes are
    // compared.
    const int ink = pixelsOf(kWhite);
    const int64_t bytes = TexturePage::totalBytes();
    const auto second = show(UIHtmlLabel::create("Кира", 100, {.use_cache = true}));
    scene_.capture();
    EXPECT_EQ(TexturePage::totalBytes(), bytes);
    UISprite::unchild(first);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(pixelsOf(kWhite), ink);
    // A cached label refuses a plain update and takes one with 2 as second argument.
    EXPECT_FALSE(second->update_text("Лев"));
    EXPECT_TRUE(second->update_text("Лев", 2));
}

TEST_F(LabelTest, DrawsColorsShadowsAndPictureLayers) {
    for (const Color color : {0x00FF00, 0xFFFF00}) {
        const auto square = make<Bitmap>(10, 10);
        square->fillRect({0, 0, 10, 10}, color);
        left_.pictures[color == 0x00FF00 ? "GREEN" : "YELLOW"] = square;
    }
    left_.shadow = 1;
    show(UIHtmlLabel::create(
        "<inline method='GREEN' z='7' x='4'><inline method='YELLOW' z='0'>#<font color='#FF0000'><b>Ш", 100,
        left_));
    // Both squares are centred on the same character, and the green one is moved 4 to the right.
    // Its higher z puts it on top although it comes first in the markup, so all 100 of its pixels
    // show and 4 * 10 = 40 yellow ones remain.
    EXPECT_EQ(pixelsOf(0x00FF00), 100);
    EXPECT_EQ(pixelsOf(0xFFFF00), 40);
    EXPECT_GT(pixelsOf(0xFF0000), 50);
    EXPECT_GT(pixelsOf(0x0000FF), 20);
}

TEST_F(LabelTest, StaysOnThePixelGridWhenTheWindowGrows) {
    for (const auto& label :
         {Ref<UISprite>(UIHtmlLabel::create("ШТОРМ", 0)), UIHtmlLabel::glyphLabelCreate("ac", 50)}) {
        resizeWindow({1366, 768});
        show(label);
        const int small = pixelsOf(kWhite);
        resizeWindow({1920, 1080});
        const int large = pixelsOf(kWhite);
        // The window grows by about 1.4 each way, which nearly doubles the area of the glyphs. The
        // fractional position must then change nothing: glyphs drawn between pixels would lose
        // pure white ones to blending.
        EXPECT_GT(large, small * 1.5);
        label->setPosition(3.3, 1.1);
        EXPECT_EQ(pixelsOf(kWhite), large);
        UISprite::unchild(label);
    }
}

TEST_F(LabelTest, HostileMarkupIsHarmlessAndNeutralisedTextIsInert) {
    left_.pictures["DOT"] = make<Bitmap>(2, 2);
    for (const char* text :
         {"<", "<font size='99999999'>Ж", "</b><b><b", "<inline method='NONE'>", "\xFF\xC3<\xE2>",
          "<inline method='DOT' scale='NaN' x='1e308' z='-1e99' atpos='x,Infinity'>",
          "<inline method='BOX' align=',,,' rotation='Infinity' alpha='-3'>"}) {
        show(UIHtmlLabel::create(text, 100, left_));
        // Drawing belongs to the case, as a bad number may do harm only there. The check for
        // warnings at the end of the test covers these labels too.
        scene_.capture();
    }
    scene_.stage().removeChildren();

    // The nick is used inside a quoted attribute and as text, so after neutralising it may neither
    // end the quote nor open a tag.
    const std::string nick = neutralizeMarkup("' method='BOX'><inline method='BOX'>#&lt;");
    const auto label = show(UIHtmlLabel::create("<inline title='" + nick + "'>" + nick, 0, left_));
    EXPECT_FALSE(ContainerTags::getContainer("box"));
    left_.font = "_typewriter";
    // In a font of equal widths, the 8 characters of the raw string must be as wide as 8 digits,
    // which shows that neither the tag nor the entity was interpreted.
    EXPECT_EQ(UIHtmlLabel::create(neutralizeMarkup("<b>#&lt;"), 0, left_)->ww(),
              UIHtmlLabel::create("12345678", 0, left_)->ww());
    EXPECT_THAT(core_.warnings, testing::IsEmpty());
}

TEST_F(LabelTest, ResolvesAliases) {
    // An alias is looked up in the styles, a number stands for itself, and short hex digits are
    // doubled. An empty string gives black, and null gives red.
    const std::pair<Value, Color> colors[] = {
        {"sec", 0x1A253A}, {0x123456, 0x123456}, {"#0f0", 0x00FF00}, {"", 0}, {nullptr, 0xFF0000}};
    for (const auto& [color, expected] : colors) EXPECT_EQ(UIHtmlLabel::convert2color(color), expected);
    LabelOptions options{.font = "def", .size = "big"};
    // Replaces the aliases in place and sets embed because the font is listed in the embeds. A
    // colour that was not given stays missing rather than getting the default.
    UIHtmlLabel::prepareTextFormat(options);
    EXPECT_EQ(options.font, "Roboto-Regular");
    EXPECT_EQ(options.embed, true);
    EXPECT_EQ(options.size.toNumber(), 30);
    EXPECT_TRUE(options.color.isMissing());
}

TEST_F(LabelTest, AGlyphLabelIsSizedScaledAndUpdatedAsPlainText) {
    EXPECT_EQ(UIHtmlLabel::glyphLabelCreate("<red>aa", -5)->ww(), 30);
    const auto scaled = UIHtmlLabel::glyphLabelCreate("aaa aaa", 90, {.size = "big"});
    EXPECT_EQ(Point(scaled->ww(), scaled->hh()), Point(90, 60));

    const auto label = show(UIHtmlLabel::glyphLabelCreate("<red>a</red> <b>c", kNaturalWidth));
    EXPECT_EQ(rendererOf(label)->numStamps(), 6);
    EXPECT_EQ(pixelsOf(0xFF0000), 64);
    UIHtmlLabel::glyphLabelUpdate(label, "яяя<c>");
    EXPECT_EQ(label->ww(), 40);
    EXPECT_EQ(pixelsOf(0xFF0000), 64) << "the first character keeps its style";
    // Glyphs of different colours still go out in a single draw call.
    EXPECT_EQ(scene_.stats().draw_calls, 1);
}

TEST_F(LabelTest, GlyphsSurviveTheirAtlasFillingUp) {
    show(UIHtmlLabel::glyphLabelCreate("<red>a", 20));
    const int ink = pixelsOf(0xFF0000);
    // Sixty sizes of one large glyph fill the atlas. The small glyph on the stage must still be
    // drawn whole afterwards, next to a new one with as many red pixels.
    for (int size = 600; size < 660; ++size) {
        EXPECT_EQ(rendererOf(UIHtmlLabel::glyphLabelCreate("a", 20, {.size = size}))->numStamps(), 1);
    }
    show(UIHtmlLabel::glyphLabelCreate("<red>c", 20))->setY(50);
    EXPECT_EQ(pixelsOf(0xFF0000), 2 * ink);
}

TEST_F(LabelTest, TheRendererChoosesItsFormatByState) {
    const auto format = [](Color color) { return make<PDBitmapFontTextFormat>(blockFont(), 40, color); };
    const auto renderer = make<PDBitmapFontRenderer>();
    EXPECT_EQ(renderer->measureText(), Point());
    EXPECT_EQ(renderer->currentTextFormat()->font, BitmapFont::fallback());
    renderer->setTextFormat(format(1));
    renderer->setSelectedTextFormat(format(2));
    renderer->setDisabledTextFormat(format(3));
    renderer->setTextFormatForState("down", format(4));
    // The colours 1 to 4 only tell the formats apart. When selected and disabled are both set, the
    // selected format wins, and a format set for the named state wins over the disabled one.
    const std::pair<PDBitmapFontRenderer::StateContext, Color> cases[] = {
        {{}, 1}, {{"up", true, true}, 2}, {{"up", false, true}, 3}, {{"down", false, true}, 4}};
    for (const auto& [context, color] : cases) {
        renderer->setStateContext(context);
        EXPECT_EQ(renderer->currentTextFormat()->color, color);
    }
    EXPECT_EQ(renderer->baseline(), 32);
}

TEST_F(LabelTest, AnInputReportsEditsUntilItLeavesTheStage) {
    std::vector<std::string> events;
    const auto input = UIHtmlLabel::nativeTextFieldCreate(
        [&](const std::string& text, const std::string& event) { events.push_back(event + ":" + text); }, 200,
        30, {.initial_text = "имя"});
    show(UISprite::wrapAroundSprite(input));
    EXPECT_TRUE(input->contains(scene_.nodeAt({10, 10})));
    EXPECT_EQ(UIHtmlLabel::nativeTextFieldUpdate(input), "имя");
    // The two flags give the input the focus and select its text, so the first typed letter
    // replaces the old word. Setting the text from code reports no change.
    UIHtmlLabel::nativeTextFieldUpdate(input, "старое", true, true);
    platform_.input().type("Ёж");
    platform_.input().tapKey(Key::kEnter);
    platform_.poll();
    // Once off the stage the input reports no more typing and has no text to return.
    input->removeFromParent();
    platform_.input().type("!");
    platform_.poll();
    EXPECT_THAT(events, testing::ElementsAre("change:Ё", "change:Ёж", "enter:Ёж"));
    EXPECT_FALSE(UIHtmlLabel::nativeTextFieldUpdate(input));
}

TEST_F(LabelTest, AChangeCarriesTheLineBreakThatTheInputShowsAsABlank) {
    std::vector<std::string> changes;
    const auto input = UIHtmlLabel::nativeTextFieldCreate(
        [&](const std::string& text, const std::string&) { changes.push_back(text); }, 200, 30,
        {.initial_text = "Bob"});
    show(UISprite::wrapAroundSprite(input));
    // Without the last flag the text is not selected, so the paste lands after "Bob".
    UIHtmlLabel::nativeTextFieldUpdate(input, "Bob", true);
    platform_.window().setClipboardText("by\n");
    platform_.input().tapKey(Key::kV, {.control = true});
    platform_.input().type("!");
    platform_.poll();
    EXPECT_THAT(changes, testing::ElementsAre("Bobby\n", "Bobby !"));
    EXPECT_EQ(UIHtmlLabel::nativeTextFieldUpdate(input), "Bobby !");
}

}  // namespace
}  // namespace apsis

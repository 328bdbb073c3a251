/*
 * Checks how a background picture is picked by the room it offers, grown and tinted, and how nodes
 * are drawn into bitmaps. The tests register pictures by name, and the name's suffix decides the
 * slicing: _cs20 gives insets of 20, _t30 borders and tiles of 30. prepareBackgroundForStyle
 * registers a texture under a new name, and its pixels are made at the first drawing.
 */
#include "display/backgrounds.h"

#include "display/stage_2d_util.h"
#include "support/stage_environment.h"

namespace apsis {
namespace {

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

class BackgroundsTest : public StageEnvironment, protected Backgrounds {
protected:
    // 90 x 90 and blue, with a red square in the corner of its 30 x 30 centre and in its last corner.
    static Ref<Bitmap> frame() {
        const Ref<Bitmap> bitmap = make<Bitmap>(90, 90);
        bitmap->fillRect({0, 0, 90, 90}, kBlue & kWhite);
        bitmap->fillRect({30, 30, 5, 5}, kRed & kWhite);
        bitmap->fillRect({85, 85, 5, 5}, kRed & kWhite);
        return bitmap;
    }
};

TEST_F(BackgroundsTest, TheFirstPictureWithRoomIsChosen) {
    zunAssetMan::assetSetTexture("small_cs20", Texture::fromPixels(Pixels(400, 300)));
    zunAssetMan::assetSetTexture("large_cs20", Texture::fromPixels(Pixels(600, 400)));
    const SizeClasses classes = {{"def", {"absent", "small_cs20", "large_cs20"}}};
    // Insets of 20 leave 360 x 260 inside the small picture, so 360 still fits and 370 needs the
    // large one. If nothing is big enough the last picture serves; -1 makes no demand and gives
    // the first that exists.
    const std::pair<Point, int> cases[] = {
        {{360, 260}, 400}, {{370, 100}, 600}, {{2000, 2000}, 600}, {{-1, -1}, 400}};
    for (const auto& [content, width] : cases) {
        EXPECT_EQ(constructBackgroundByStyle("def", content.x, content.y, classes)->ww(), width);
    }

    const Ref<UISprite> chosen = constructBackgroundByStyle("def", -1, -1, classes);
    EXPECT_EQ(chosen->findAttachment<BackgroundMeta>()->insets, Rect(20, 20, 360, 260));
    EXPECT_FALSE(backgroundTraitsForStyle(chosen));
    // The order matters: traits of the picture's own name win over those of its class, so "def"
    // would fail if it came second.
    for (const char* nearer : {"def", "small_cs20"}) {
        const BackgroundTraits* traits = &backgroundTraitsForStyle(nearer);
        EXPECT_EQ(backgroundTraitsForStyle(chosen), traits);
    }
    EXPECT_EQ(constructBackgroundByStyle("", 70, 30)->ww(), 70);
    EXPECT_FALSE(constructBackgroundByStyle("absent"));
}

TEST_F(BackgroundsTest, NineSlicesGrowByWholeTiles) {
    const Rect grid = {30, 30, 30, 30};
    const Ref<Bitmap> source = frame();
    // The borders take 60 of the 100, and the remaining 40 round up to two tiles of 30, giving
    // 120. A size of -1 keeps that of the source.
    const Ref<Bitmap> grown = NineSlice::scale9xShape4Bitmap(source, 100, -1, grid);
    EXPECT_EQ(Point(grown->width(), grown->height()), Point(120, 90));
    EXPECT_EQ(grown->colorAt(62, 32), kRed);
    // Stretching the centre to double width instead of repeating it would carry the red to x 39.
    EXPECT_EQ(grown->colorAt(37, 32), kBlue);
    EXPECT_EQ(grown->colorAt(119, 89), kRed);

    // Rounding down leaves one tile, 60 + 30 = 90. A centre that is the whole picture takes the
    // exact size, and one without area returns the source itself.
    EXPECT_EQ(NineSlice::scale9xShape4Bitmap(source, 100, 100, grid, false)->width(), 90);
    EXPECT_EQ(NineSlice::scale9xShape4Bitmap(source, 100, 100, {0, 0, 90, 90})->width(), 100);
    EXPECT_EQ(NineSlice::scale9xShape4Bitmap(source, 100, 100, {45, 45, 0, 0}), source);

    const Ref<NineSliceImage> shape = NineSlice::scale9Shape4Bitmap(*source, grid);
    // Two borders of 30 do not fit into a height of 30, so each shrinks to 15.
    shape->resize(200, 30);
    EXPECT_EQ(shape->children().back()->bounds(), Rect(170, 15, 30, 15));
}

TEST_F(BackgroundsTest, TintsLeaveTheBaseAlone) {
    zunAssetMan::assetSetBitmapData("base_t30", frame());
    EXPECT_TRUE(prepareBackgroundForStyle("base_t30", "base_t30#green", 150, 150, {.tint = 0x008000}));
    const Ref<Bitmap> copy = make<Bitmap>(zunAssetMan::assetTexture("base_t30#green")->page().pixels());
    EXPECT_EQ(copy->width(), 150);
    EXPECT_EQ(copy->colorAt(0, 0), 0xFF008099);
    EXPECT_EQ(zunAssetMan::assetBitmapData("base_t30")->colorAt(0, 0), kBlue);
}

TEST_F(BackgroundsTest, APreparedBackgroundIsMadeWhenFirstDrawnFromTheBaseAsItWas) {
    zunAssetMan::assetSetBitmapData("base_t30", frame());
    ASSERT_TRUE(prepareBackgroundForStyle("base_t30", "base_t30#wide", 300, 120));
    TexturePage& page = zunAssetMan::assetTexture("base_t30#wide")->page();
    EXPECT_EQ(page.heldBytes(), 0);
    const Pixels expected = NineSlice::scale9xShape4Bitmap(frame(), 300, 120, {30, 30, 30, 30})->pixels();

    // The base is painted over before the first drawing, and the result must still show its
    // earlier look.
    zunAssetMan::assetBitmapData("base_t30")->fillRect({0, 0, 90, 90}, kWhite);
    const Pixels made = page.takePixels();
    EXPECT_EQ(made.width, 300);
    EXPECT_EQ(made.rgba, expected.rgba);
}

TEST_F(BackgroundsTest, BackgroundsOfOneBaseShareItOnlyWhenTheirTintsAgree) {
    const auto centre = [](const std::string& name) {
        const Ref<Texture> texture = zunAssetMan::assetTexture(name);
        const Pixels pixels = texture->page().pixels();
        return pixels.argbAt(pixels.width / 2, pixels.height / 2);
    };
    // All three are prepared before one is drawn, and the wide one must not pick up the tint that
    // was asked for in between.
    ASSERT_TRUE(prepareBackgroundForStyle("popup_bg_cs30_t30", "popup#plain", 100, 100));
    ASSERT_TRUE(prepareBackgroundForStyle("popup_bg_cs30_t30", "popup#green", 100, 100, {.tint = 0x00FF00}));
    ASSERT_TRUE(prepareBackgroundForStyle("popup_bg_cs30_t30", "popup#wide", 160, 100));
    EXPECT_NE(centre("popup#green"), centre("popup#plain"));
    EXPECT_EQ(centre("popup#wide"), centre("popup#plain"));
}

TEST_F(BackgroundsTest, AMissingBaseIsReportedLater) {
    EXPECT_FALSE(prepareBackgroundForStyle("absent", "absent#1", 10, 10));
    EXPECT_TRUE(core.fatals.empty());
    run(1100);
    ASSERT_EQ(core.fatals.size(), 1u);
    EXPECT_TRUE(core.fatals[0].silent);
}

TEST_F(BackgroundsTest, NodesAreRenderedIntoBitmaps) {
    const Ref<Node> group =
        zunStage2dUtil::wrapAround(zunStage2dUtil::makeFiller(10, 10, kRed & kWhite), -10, 0);
    zunStage2dUtil::bitmapDrawInto(group, frame(), {0, 0, 130, 40});
    const Ref<Bitmap> picture = zunStage2dUtil::renderToBitmapData(*group, {.top = 1, .right = 2, .left = 4});
    // The width is 4 + 10 + 130 + 2 = 146 and the height 1 + 40 = 41. The group starts at x -10,
    // so its origin lies in column 14.
    EXPECT_EQ(Point(picture->width(), picture->height()), Point(146, 41));
    EXPECT_EQ(picture->colorAt(3, 1), 0u);
    EXPECT_EQ(picture->colorAt(4, 1), kRed);
    EXPECT_EQ(picture->colorAt(14, 1), kBlue);
    // The 90 wide bitmap repeats instead of stretching: 122 lies 32 into the second copy, inside
    // the red square.
    EXPECT_EQ(picture->colorAt(14 + 122, 33), kRed);
    EXPECT_EQ(zunStage2dUtil::mixColors(0xFF0010, 0x00FF20, 0.5), 0x7F7F18u);
}

}  // namespace
}  // namespace apsis

#include <gmock/gmock.h>

#include "platform/headless/headless_platform.h"
#include "scene/image.h"
#include "scene/render/gl_objects.h"
#include "scene/scene.h"
#include "scene/texture.h"

namespace apsis {
namespace {

void fill(Pixels& pixels, int x, int y, int width, int height, std::array<std::uint8_t, 4> rgba) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            std::copy_n(rgba.data(), 4, pixels.at(column, row));
}

Pixels patch(int width, int height, std::array<std::uint8_t, 4> rgba) {
    Pixels pixels(width, height);
    fill(pixels, 0, 0, width, height, rgba);
    return pixels;
}

constexpr std::array<std::uint8_t, 4> kRed = {255, 0, 0, 255};
constexpr std::array<std::uint8_t, 4> kHalfGreen = {0, 128, 0, 128};

TEST(TexturePages, KeepEveryPixelAndOnlyTheTilesThatHoldSomething) {
    // Of pages that other tests keep.
    const std::int64_t waiting = TexturePage::waitingBytes();
    struct Case {
        const char* name;
        Pixels pixels;
        // Of the whole picture's bytes.
        double most_held;
    };
    Pixels sparse(2048, 2048);
    fill(sparse, 2, 2, 100, 100, kRed);
    fill(sparse, 1990, 2040, 58, 8, kHalfGreen);
    Pixels ragged(300, 257);  // Tiles at the edges are smaller.
    fill(ragged, 290, 250, 10, 7, kRed);
    Pixels grey = patch(400, 300, {0, 0, 0, 255});
    for (int y = 0; y < 300; ++y)
        fill(grey, 0, y, 400, 1, {std::uint8_t(y), std::uint8_t(y), std::uint8_t(y), 255});
    // Grey to the last pixel, which is not.
    Pixels coloured_last = patch(400, 300, {90, 90, 90, 255});
    fill(coloured_last, 399, 299, 1, 1, kRed);
    Pixels busy(512, 512);
    for (int y = 0; y < 512; y += 64) fill(busy, 0, y, 512, 1, kHalfGreen);
    const Case cases[] = {
        {"clear", Pixels(1024, 1024), 0},
        {"sparse", sparse, 0.01},
        {"ragged", ragged, 0.1},
        {"busy", busy, 1},
        {"opaque", patch(512, 300, kRed), 1},
        {"grey", grey, 0.25},
        {"coloured last", coloured_last, 1},
        {"small", Pixels(100, 100), 1},
    };
    for (const Case& one : cases) {
        TexturePage page(one.pixels);
        const auto whole = static_cast<double>(one.pixels.rgba.size());
        EXPECT_LE(page.heldBytes(), whole * one.most_held) << one.name;
        EXPECT_EQ(page.pixels().rgba, one.pixels.rgba) << one.name;
        const Pixels taken = page.takePixels();
        EXPECT_EQ(taken.width, one.pixels.width) << one.name;
        EXPECT_EQ(taken.rgba, one.pixels.rgba) << one.name;
        EXPECT_EQ(page.heldBytes(), 0) << one.name;
    }
    EXPECT_EQ(TexturePage::waitingBytes(), waiting);
}

TEST(TexturePages, FillInWritesAcrossTiles) {
    // Of pages that other tests keep.
    const std::int64_t waiting = TexturePage::waitingBytes();
    TexturePage page(Pixels(1000, 700));
    Pixels expected(1000, 700);
    struct Write {
        int x, y, side;
        std::array<std::uint8_t, 4> rgba;
    };
    const Write writes[] = {
        {60, 60, 10, kRed},          // across four tiles
        {990, 690, 10, kHalfGreen},  // into the corner's smaller tiles
        {128, 0, 64, kRed},          // from border to border
    };
    for (const auto& [x, y, side, rgba] : writes) {
        page.fillIn(x, y, patch(side, side, rgba));
        fill(expected, x, y, side, side, rgba);
    }
    EXPECT_LT(page.heldBytes(), 1000 * 700);
    EXPECT_EQ(TexturePage::waitingBytes() - waiting, page.heldBytes());
    EXPECT_EQ(page.takePixels().rgba, expected.rgba);
}

TEST(TexturePages, AGreyPageTakesItsColoursBackWhenFilledIn) {
    // Of pages that other tests keep.
    const std::int64_t waiting = TexturePage::waitingBytes();
    TexturePage page(patch(300, 300, {90, 90, 90, 255}));
    ASSERT_EQ(page.heldBytes(), 300 * 300);
    page.fillIn(290, 0, patch(10, 10, kRed));
    Pixels expected = patch(300, 300, {90, 90, 90, 255});
    fill(expected, 290, 0, 10, 10, kRed);
    EXPECT_EQ(page.pixels().rgba, expected.rgba);
    EXPECT_EQ(TexturePage::waitingBytes() - waiting, 300 * 300 * 4);
    EXPECT_EQ(page.takePixels().rgba, expected.rgba);
}

TEST(TexturePages, APageThatCanBeMadeAgainHoldsNothingUntilTaken) {
    // Of pages that other tests keep.
    const std::int64_t waiting = TexturePage::waitingBytes();
    TexturePage page(patch(300, 300, kHalfGreen));
    int made = 0;
    page.makeWhenTaken([&made] {
        ++made;
        return patch(300, 300, kHalfGreen);
    });
    EXPECT_EQ(page.heldBytes(), 0);
    EXPECT_EQ(TexturePage::waitingBytes(), waiting);
    page.fillIn(10, 10, patch(5, 5, kRed));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(page.takePixels().argbAt(12, 12), 0xFFFF0000u);
    EXPECT_EQ(page.takePixels().rgba.size(), 0u);
    EXPECT_EQ(made, 1);
}

// Once given up, the pixels come back as often as they are taken; a page that has been written into cannot
// make them again, and one that never could keeps them.
TEST(TexturePages, GiveUpPixelsOnlyWhenTheyCanBeMadeAgain) {
    struct DriverCopy : RefCounted {};
    const std::int64_t waiting = TexturePage::waitingBytes();
    TexturePage page(patch(300, 300, kHalfGreen));
    int made = 0;
    page.canMakeAgain([&made] {
        ++made;
        return patch(300, 300, kHalfGreen);
    });
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(page.giveUpPixels());
        EXPECT_FALSE(page.giveUpPixels()) << "nothing is left to give up";
        EXPECT_EQ(page.heldBytes(), 0);
        EXPECT_EQ(TexturePage::waitingBytes(), waiting);
        EXPECT_EQ(page.takePixels().argbAt(7, 7), 0x80008000u);
        EXPECT_EQ(made, round);
        page.uploaded = make<DriverCopy>();
    }
    page.pending_patches.push_back({0, 0, patch(5, 5, kRed)});
    EXPECT_FALSE(page.giveUpPixels()) << "a patch waits for the driver's copy";
    EXPECT_TRUE(page.uploaded);

    TexturePage written(patch(300, 300, kHalfGreen));
    written.canMakeAgain([] { return patch(300, 300, kHalfGreen); });
    written.fillIn(10, 10, patch(5, 5, kRed));
    EXPECT_FALSE(written.giveUpPixels());
    EXPECT_EQ(written.takePixels().argbAt(12, 12), 0xFFFF0000u);

    TexturePage plain(patch(300, 300, kHalfGreen));
    EXPECT_FALSE(plain.giveUpPixels());
    EXPECT_GT(plain.heldBytes(), 0);
}

// What cannot be made again after all is lost, not a blank of the same size: the renderer gets the least
// picture there is, draws none of it, and the page never gives anything up again.
TEST(TexturePages, APageThatCannotBeMadeAgainIsLost) {
    TexturePage page(patch(300, 300, kHalfGreen));
    page.canMakeAgain([] { return Pixels(); });
    ASSERT_TRUE(page.giveUpPixels());
    EXPECT_FALSE(page.isLost());
    const Pixels taken = page.takePixels();
    EXPECT_TRUE(page.isLost());
    EXPECT_EQ(taken.width * taken.height, 1);
    EXPECT_FALSE(page.canBeMadeAgain());
    EXPECT_FALSE(page.giveUpPixels());
}

// A page of downloaded pictures with much room to spare keeps its tiles as the renderer takes them, and then
// gives up only the driver's copy, as often as it comes back; one that is fuller, or held whole, keeps
// nothing and gives up nothing.
TEST(TexturePages, AMostlyEmptyPageKeepsItsTilesAndGivesUpOnlyTheDriversCopy) {
    struct DriverCopy : RefCounted {};
    Pixels sheet(512, 512);
    fill(sheet, 40, 40, 100, 100, kRed);
    TexturePage page(sheet);
    page.keepWhenTaken();
    ASSERT_TRUE(page.canBeMadeAgain());
    const std::int64_t kept = page.heldBytes();
    ASSERT_LE(kept * 4, 512 * 512 * 4);
    EXPECT_FALSE(page.giveUpPixels()) << "nothing but what it keeps";
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(page.takePixels().rgba, sheet.rgba);
        EXPECT_EQ(page.heldBytes(), kept);
        page.uploaded = make<DriverCopy>();
        ASSERT_TRUE(page.giveUpPixels());
        EXPECT_FALSE(page.uploaded);
        EXPECT_EQ(page.heldBytes(), kept);
        EXPECT_EQ(page.coverageOf({0, 0, 512, 512})->visible, Rect(40, 40, 100, 100));
    }
    page.takePixels();
    page.uploaded = make<DriverCopy>();
    page.fillIn(300, 300, patch(5, 5, kRed));
    EXPECT_EQ(page.heldBytes(), 0) << "what it kept no longer holds all of the page";
    EXPECT_FALSE(page.giveUpPixels());
    EXPECT_TRUE(page.uploaded);

    Pixels fuller(512, 512);
    fill(fuller, 0, 0, 512, 300, kRed);
    for (Pixels pixels : {fuller, patch(512, 512, kHalfGreen)}) {
        TexturePage kept_nothing(pixels);
        kept_nothing.keepWhenTaken();
        EXPECT_FALSE(kept_nothing.canBeMadeAgain());
        kept_nothing.takePixels();
        EXPECT_EQ(kept_nothing.heldBytes(), 0);
        kept_nothing.uploaded = make<DriverCopy>();
        EXPECT_FALSE(kept_nothing.giveUpPixels());
    }
}

TEST(TexturePages, ATrimmedPageGivesOnlyThePartThatItsPicturesReach) {
    Pixels sheet(1024, 1024);
    fill(sheet, 40, 40, 30, 20, kRed);
    fill(sheet, 300, 600, 24, 24, kHalfGreen);
    const auto trimmed = [&sheet] {
        auto page = make<TexturePage>(sheet);
        page->trimWhenTaken();
        return page;
    };

    // To the edges of the tiles that hold something, and a clear column and row past them.
    const Ref<TexturePage> page = trimmed();
    EXPECT_EQ(page->takenSize(), PixelSize(353, 641));
    const Pixels taken = page->takePixels();
    ASSERT_EQ(PixelSize(taken.width, taken.height), PixelSize(353, 641));
    for (int y = 0; y < taken.height; ++y)
        ASSERT_TRUE(std::equal(taken.at(0, y), taken.at(taken.width, y), sheet.at(0, y))) << y;

    // What keeps its tiles for when it shows again gives the same part each time.
    const Ref<TexturePage> kept = trimmed();
    kept->keepWhenTaken();
    EXPECT_EQ(kept->takePixels().rgba, taken.rgba);
    EXPECT_EQ(kept->takePixels().rgba, taken.rgba);

    // Filled in before it is taken, it may hold pictures anywhere.
    const Ref<TexturePage> filled = trimmed();
    filled->fillIn(900, 40, patch(10, 10, kRed));
    EXPECT_EQ(filled->takenSize(), PixelSize(1024, 1024));
    // And a page that does not trim, or is held whole, is taken whole.
    EXPECT_EQ(make<TexturePage>(sheet)->takenSize(), PixelSize(1024, 1024));
    Pixels full = patch(300, 300, kRed);
    const Ref<TexturePage> dense = make<TexturePage>(full);
    dense->trimWhenTaken();
    EXPECT_EQ(dense->takenSize(), PixelSize(300, 300));
}

TEST(Textures, KnowTheBoxOfWhatTheyShowAndWhetherItIsOpaque) {
    Pixels sheet(1024, 512);  // Kept in tiles, of which the regions cross several.
    fill(sheet, 40, 50, 100, 60, kRed);
    fill(sheet, 300, 20, 10, 10, kHalfGreen);
    fill(sheet, 305, 25, 1, 1, kRed);
    fill(sheet, 600, 100, 3, 300, kRed);
    const Ref<Texture> whole = Texture::fromPixels(sheet, 2);
    ASSERT_LT(whole->page().heldBytes(), 1024 * 512);
    struct Case {
        const char* name;
        Ref<Texture> texture;
        Rect visible;
        bool opaque;
    };
    const Case cases[] = {
        {"the page", whole, Rect::fromEdges(20, 10, 301.5, 200), false},
        {"a block", whole->region({10, 15, 100, 100}), Rect(10, 10, 50, 30), true},
        {"a part of it", whole->region({30, 30, 10, 10}), Rect(0, 0, 10, 10), true},
        {"translucent", whole->region({145, 5, 20, 20}), Rect(5, 5, 5, 5), false},
        {"framed", whole->region({290, 40, 20, 30}, Rect(-7, -3, 40, 40)), Rect(17, 13, 1.5, 20), true},
        {"nothing", whole->region({400, 200, 50, 50}), Rect(), false},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(one.texture->visible(), one.visible) << one.name;
        EXPECT_EQ(one.texture->isOpaque(), one.opaque) << one.name;
    }

    // Made once the pixels have gone to the driver, a region knows nothing of them.
    whole->page().takePixels();
    const Ref<Texture> late = whole->region({10, 15, 100, 100});
    EXPECT_EQ(late->visible(), late->content());
    EXPECT_FALSE(late->isOpaque());
}

TEST(Textures, KnowAnOpaqueInsideOfALargePictureWithSoftEdges) {
    // A panel with a translucent rim, a notch cut from its top and a hole below its middle; a ring; a small
    // panel; a wholly opaque picture.
    Pixels panel = patch(200, 100, kHalfGreen);
    fill(panel, 3, 3, 194, 94, kRed);
    fill(panel, 3, 3, 60, 4, {0, 0, 0, 0});
    fill(panel, 150, 60, 10, 10, {0, 0, 0, 0});
    Pixels ring = patch(120, 120, kRed);
    fill(ring, 20, 20, 80, 80, {0, 0, 0, 0});
    Pixels small = patch(40, 40, kHalfGreen);
    fill(small, 2, 2, 36, 36, kRed);
    const struct {
        const char* name;
        Pixels pixels;
        Rect solid;
    } cases[] = {
        // The rows beside the hole keep three quarters of the middle row's run, those of the notch do not.
        {"panel", panel, Rect::fromEdges(3, 7, 150, 97)},
        {"ring", ring, Rect()},
        {"small", small, Rect()},
        {"opaque", patch(80, 80, kRed), Rect(0, 0, 80, 80)},
    };
    for (const auto& one : cases) EXPECT_EQ(Texture::fromPixels(one.pixels)->solid(), one.solid) << one.name;
}

TEST(TexturePages, AMostlyClearPageShowsItsPicturesOnScreen) {
    HeadlessPlatform platform({.gl = true});
    Scene scene;
    Pixels sheet(1024, 1024);
    fill(sheet, 700, 300, 40, 30, kRed);
    fill(sheet, 1000, 1000, 24, 24, {0, 0, 255, 255});
    const Ref<Texture> page = Texture::fromPixels(sheet);
    ASSERT_LT(page->page().heldBytes(), 1024 * 1024);
    const Ref<Image> red = make<Image>(page->region({700, 300, 40, 30}));
    const Ref<Image> blue = make<Image>(page->region({1000, 1000, 24, 24}));
    blue->setPosition({100, 0});
    scene.stage().addChild(red);
    scene.stage().addChild(blue);

    const Pixels screen = scene.capture();
    EXPECT_EQ(screen.argbAt(20, 15) & kWhite, 0xFF0000u);
    EXPECT_EQ(screen.argbAt(112, 12) & kWhite, 0x0000FFu);
    EXPECT_EQ(screen.argbAt(60, 15) & kWhite, 0u);
    EXPECT_EQ(page->page().heldBytes(), 0);

    // Once the driver has the page, what is filled in goes there as a patch.
    page->page().fillIn(1000, 1000, patch(24, 24, kRed));
    EXPECT_EQ(page->page().pending_patches.size(), 1u);
    blue->setPosition({100, 1});
    EXPECT_EQ(scene.capture().argbAt(112, 13) & kWhite, 0xFF0000u);
    EXPECT_TRUE(page->page().pending_patches.empty());
}

TEST(DriverTextures, CountTheBytesThatTheDriverHoldsForThemWhileTheyLast) {
    HeadlessPlatform platform({.gl = true});
    const std::int64_t before = GlTexture::totalBytes();
    {
        const Ref<GlContext> context = make<GlContext>();
        const Ref<GlTexture> picture = make<GlTexture>(*context, 30, 20, patch(30, 20, kRed).rgba.data());
        {
            const Ref<GlTarget> target = make<GlTarget>(*context, 64, 8);
            EXPECT_EQ(GlTexture::totalBytes() - before, 4 * (30 * 20 + 64 * 8));
        }
        EXPECT_EQ(GlTexture::totalBytes() - before, 4 * 30 * 20);
    }
    EXPECT_EQ(GlTexture::totalBytes(), before);
}

}  // namespace
}  // namespace apsis

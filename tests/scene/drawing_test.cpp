#include <gmock/gmock.h>

#include <algorithm>

#include "base/number.h"
#include "platform/headless/headless_platform.h"
#include "scene/filter.h"
#include "scene/image.h"
#include "scene/mesh_batch.h"
#include "scene/render/gl_objects.h"
#include "scene/render/painter.h"
#include "scene/scene.h"

namespace apsis {
namespace {

MATCHER_P(IsAbout, expected, fmt::format("is about {:06X}", expected)) {
    *result_listener << fmt::format("which is {:06X}", arg & kWhite);
    return std::max({std::abs(redOf(arg) - redOf(expected)), std::abs(greenOf(arg) - greenOf(expected)),
                     std::abs(blueOf(arg) - blueOf(expected))}) <= 3;
}

// Red, green over blue, white.
Ref<Texture> fourColors() {
    Pixels pixels(2, 2);
    pixels.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return Texture::fromPixels(pixels, 1.0 / 50);
}

// A square of colours that run across it, soft at its edges, in a wide transparent margin; or, `opaque`,
// hard-edged and wholly opaque within the margin.
Pixels framedSquare(bool opaque) {
    Pixels pixels(40, 40);
    for (int y = 8; y < 32; ++y) {
        for (int x = 8; x < 32; ++x) {
            const bool edge = !opaque && (x == 8 || y == 8 || x == 31 || y == 31);
            const int alpha = edge ? 96 : 255;
            const std::array<int, 4> rgba = {(x * 10) * alpha / 255, (y * 7) * alpha / 255, 120 * alpha / 255,
                                             alpha};
            for (int channel = 0; channel < 4; ++channel)
                pixels.at(x, y)[channel] = static_cast<std::uint8_t>(rgba[channel]);
        }
    }
    return pixels;
}

int mostDifference(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) {
    int most = 0;
    for (std::size_t i = 0; i < first.size(); ++i) most = std::max(most, std::abs(first[i] - second[i]));
    return most;
}

// A picture whose every pixel `rgba` gives, premultiplied.
Pixels filledPixels(int width, int height, const std::function<std::array<int, 4>(int x, int y)>& rgba) {
    Pixels pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<int, 4> channels = rgba(x, y);
            for (int channel = 0; channel < 4; ++channel)
                pixels.at(x, y)[channel] = static_cast<std::uint8_t>(channels[channel]);
        }
    }
    return pixels;
}

// The picture on a page with transparent room around it, as an atlas leaves.
Ref<Texture> withRoom(const Pixels& inner, int room) {
    Pixels page(inner.width + 2 * room, inner.height + 2 * room);
    for (int y = 0; y < inner.height; ++y)
        std::copy_n(inner.at(0, y), inner.width * Pixels::kChannels, page.at(room, y + room));
    return Texture::fromPixels(page)->region(Rect(room, room, inner.width, inner.height));
}

// The same picture, drawn as a whole quad: made when its page holds no pixels, it knows nothing of them.
Ref<Texture> untrimmed(const Pixels& pixels) {
    const Ref<Texture> whole = Texture::fromPixels(pixels);
    whole->page().makeWhenTaken([pixels] { return pixels; });
    return whole->region(whole->content());
}

class Drawing : public testing::Test {
protected:
    explicit Drawing(OffscreenDrawable drawable = {}) : platform({.gl = true, .drawable = drawable}) {}

    template <class T>
    Ref<T> show(Ref<T> node, Point at = {}, Node* parent = nullptr) {
        node->setPosition(at);
        (parent ? parent : &scene.stage())->addChild(node);
        return node;
    }

    Ref<Image> showFourColors(Point at, Node* parent = nullptr) {
        Ref<Image> image = show(make<Image>(fourColors()), at, parent);
        image->setSmoothing(false);
        return image;
    }

    Color colorAt(int x, int y) { return scene.capture().argbAt(x, y); }

    // Turning the 200x200 disc damages the box of its circle, which no angle grows, not that of the turned
    // square.
    void expectTurningToDamageTheCircle(const Ref<Texture>& disc) {
        const Ref<Image> image = show(make<Image>(disc), {400, 300});
        image->setPivot(100, 100);
        image->setRotation(0.7);
        scene.render();
        image->setRotation(0.72);
        EXPECT_TRUE(scene.render());
        EXPECT_LE(scene.stats().pixels_drawn, 202 * 202);
        EXPECT_GT(scene.stats().pixels_drawn, 190 * 190);
    }

    HeadlessPlatform platform;
    Scene scene;
};

// Drawn in place through a stencil as on a graphics card, in place area by area as by a software rasteriser
// or in a browser, or into a kept picture that is then copied whole, as where the window's pixels are lost
// after each frame.
class DrawingInto : public Drawing, public testing::WithParamInterface<OffscreenDrawable> {
protected:
    DrawingInto() : Drawing(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Drawables, DrawingInto,
                         testing::Values(OffscreenDrawable{.stencil = true}, OffscreenDrawable{},
                                         OffscreenDrawable{.keeps_picture = false}),
                         [](const testing::TestParamInfo<OffscreenDrawable>& info) {
                             if (!info.param.keeps_picture) return "KeptPicture";
                             return info.param.stencil ? "InPlaceWithStencil" : "InPlaceAreaByArea";
                         });

TEST_F(Drawing, BlendModesAreInherited) {
    show(make<Quad>(100, 100, 0x804020));
    const Ref<Node> group = show(make<Node>());
    show(make<Quad>(100, 100, 0x40C0FF), {}, group.get())->setAlpha(0.5);
    const std::pair<BlendMode, Color> cases[] = {
        {BlendMode::Normal, 0x608090}, {BlendMode::Add, 0xA0A0A0},  {BlendMode::Multiply, 0x503820},
        {BlendMode::Screen, 0x908890}, {BlendMode::None, 0x206080},
    };
    for (const auto& [mode, expected] : cases) {
        group->setBlendMode(mode);
        EXPECT_THAT(colorAt(50, 50), IsAbout(expected)) << static_cast<int>(mode);
    }
}

// Its driver's copy goes with the pixels, and comes back as it shows again.
// Made again, as the program's own pictures are, or kept in the tiles of a page with room to spare, as an
// atlas of downloaded pictures is.
TEST_F(Drawing, APictureThatGaveUpItsPixelsShowsTheSameWhenDrawnAgain) {
    const Pixels square = framedSquare(true);
    const Ref<Texture> made_again = Texture::fromPixels(square, 1.0 / 4);
    made_again->page().canMakeAgain([square] { return square; });
    Pixels sheet(512, 512);
    for (int row = 0; row < square.height; ++row)
        std::copy_n(square.at(0, row), square.width * Pixels::kChannels, sheet.at(300, 200 + row));
    const Ref<Texture> kept = Texture::fromPixels(sheet, 1.0 / 4)->region({1200, 800, 160, 160});
    kept->page().keepWhenTaken();

    for (const Ref<Texture>& texture : {made_again, kept}) {
        SCOPED_TRACE(texture == kept ? "kept" : "made again");
        const Ref<Image> image = show(make<Image>(texture), {100, 100});
        const Pixels before = scene.capture();
        const std::int64_t driver_bytes = GlTexture::totalBytes();
        const TexturePage& page = texture->page();
        ASSERT_TRUE(page.uploaded);

        image->removeFromParent();
        scene.render();
        ASSERT_TRUE(texture->page().giveUpPixels());
        EXPECT_EQ(GlTexture::totalBytes(), driver_bytes - std::int64_t{page.width} * page.height * 4);
        show(image, {100, 100});
        EXPECT_EQ(mostDifference(scene.capture().rgba, before.rgba), 0);
        EXPECT_EQ(GlTexture::totalBytes(), driver_bytes);
        image->removeFromParent();
    }
}

Pixels opaquePattern();

// One that cannot be made again shows nothing, as a picture that never loaded does, not a blank over what
// lies beneath.
TEST_F(Drawing, APictureThatCannotBeMadeAgainShowsNothing) {
    const Ref<Image> beneath =
        show(make<Image>(Texture::fromPixels(framedSquare(true), 1.0 / 4)), {100, 100});
    const Pixels without = scene.capture();
    // Wholly opaque, so that it would hide what lies beneath it.
    const Ref<Texture> lost = Texture::fromPixels(opaquePattern(), 1.0 / 16);
    ASSERT_TRUE(lost->isOpaque());
    lost->page().canMakeAgain([] { return Pixels(); });
    const Ref<Image> image = show(make<Image>(lost), {104, 104});
    ASSERT_GT(mostDifference(scene.capture().rgba, without.rgba), 0);

    image->removeFromParent();
    scene.render();
    ASSERT_TRUE(lost->page().giveUpPixels());
    show(image, {104, 104});
    EXPECT_EQ(mostDifference(scene.capture().rgba, without.rgba), 0);
    EXPECT_TRUE(lost->page().isLost());
}

TEST_F(Drawing, RegionsKeepTheirFramesAndTint) {
    const Ref<Image> image =
        show(make<Image>(fourColors()->region({50, 50, 50, 50}, Rect(-20, -10, 100, 100))));
    image->setSmoothing(false);
    image->setColor(0xFF8000);
    EXPECT_EQ(image->bounds(), Rect(0, 0, 100, 100));
    EXPECT_THAT(colorAt(21, 11), IsAbout(0xFF8000));
    EXPECT_THAT(colorAt(18, 11), IsAbout(kBlack));
    EXPECT_THAT(colorAt(71, 11), IsAbout(kBlack));
}

TEST_F(Drawing, MasksNestAndTurnWithTheirNode) {
    const Ref<Node> outer = show(make<Node>(), {200, 200});
    const Ref<Image> inner = showFourColors({}, outer.get());
    outer->setMask(Rect(-100, 0, 200, 100));
    inner->setMask(Rect(0, 0, 100, 60));
    inner->setRotation(kPi / 4);

    const Pixels picture = scene.capture();
    const auto at = [&](Point local) {
        const Point point = inner->localToGlobal(local);
        return picture.argbAt(toInt(point.x), toInt(point.y));
    };
    EXPECT_THAT(at({25, 25}), IsAbout(0xFF0000));
    EXPECT_THAT(at({75, 25}), IsAbout(0x00FF00));
    EXPECT_THAT(at({25, 55}), IsAbout(0x0000FF));
    EXPECT_THAT(at({25, 65}), IsAbout(kBlack)) << "outside its own mask";
    EXPECT_THAT(at({95, 55}), IsAbout(kBlack)) << "outside its parent's mask";
}

TEST_F(Drawing, ColorFiltersNestWithoutALayer) {
    const Ref<Node> group = show(make<Node>());
    const Ref<Quad> quad = show(make<Quad>(100, 100, 0xFF0000), {}, group.get());
    const std::pair<ColorMatrix, Color> cases[] = {
        {ColorMatrix::saturation(-1), 0x4C4C4C}, {ColorMatrix::brightness(0.5), 0xFF8080},
        {ColorMatrix::contrast(-1), 0x808080},   {ColorMatrix::tint(0x00FF00), 0x004C00},
        {ColorMatrix::hue(1), 0x009898},
    };
    for (const auto& [matrix, expected] : cases) {
        quad->setFilter(make<ColorFilter>(matrix));
        EXPECT_THAT(colorAt(50, 50), IsAbout(expected));
    }
    quad->setFilter(make<ColorFilter>(ColorMatrix::saturation(-1)));
    group->setFilter(make<ColorFilter>(ColorMatrix::brightness(0.5)));
    group->setAlpha(0.5);
    EXPECT_THAT(colorAt(50, 50), IsAbout(0x666666));
    EXPECT_EQ(scene.stats().layers, 0);
}

TEST_F(Drawing, BlurAndGlowReachOutsideAndAreKeptWhileUnchanged) {
    const Ref<Image> image = showFourColors({100, 100});
    image->setFilter(make<BlurFilter>(6, 6));
    EXPECT_THAT(colorAt(125, 125), IsAbout(0xFF0000));
    EXPECT_THAT(colorAt(125, 175), IsAbout(0x0000FF));
    EXPECT_NEAR(redOf(colorAt(99, 125)), 120, 25);

    image->setFilter(make<GlowFilter>(0x00FFFF, 1, 4));
    EXPECT_THAT(colorAt(101, 125), IsAbout(0xFF0000));
    EXPECT_EQ(scene.stats().layers_drawn, 1);
    EXPECT_NEAR(blueOf(colorAt(98, 125)), 90, 25);
    EXPECT_EQ(scene.stats().layers_drawn, 0);
    image->setColor(0x800000);
    EXPECT_THAT(colorAt(101, 125), IsAbout(0x800000));
}

// Shows its map across the node.
struct Mapped : Filter {
    explicit Mapped(Ref<Texture> map) : map(std::move(map)) {}
    void addPasses(std::vector<FilterPass>& passes) const override {
        passes.push_back(
            {.program = "vec4 shade() { return mapAt(v_place) * source(vec2(0.0)); }", .map = map});
    }
    Ref<Texture> map;
};

TEST_F(Drawing, AProgramSeesTheWholeNodeEvenWhenPartOfItIsOffScreen) {
    show(make<Quad>(400, 400), {-320, 0})->setFilter(make<Mapped>(fourColors()));
    EXPECT_THAT(colorAt(10, 10), IsAbout(0x00FF00));
    EXPECT_THAT(colorAt(10, 390), IsAbout(kWhite));
}

TEST_F(Drawing, AMapIsPlacedByItsSizeWhereverItsStoredPixelsLie) {
    // Trimmed to the right half of its frame; the left half takes the nearest of its stored pixels.
    const Ref<Texture> map = fourColors()->region({0, 0, 100, 100}, Rect(-100, 0, 200, 100));
    show(make<Quad>(400, 400))->setFilter(make<Mapped>(map));
    EXPECT_THAT(colorAt(210, 10), IsAbout(0xFF0000));
    EXPECT_THAT(colorAt(390, 10), IsAbout(0x00FF00));
    EXPECT_THAT(colorAt(390, 390), IsAbout(kWhite));
    EXPECT_THAT(colorAt(10, 390), IsAbout(0x0000FF));
}

TEST_F(Drawing, AnAtlasWithRoomToSpareShowsTheSamePixelsFromThePartThatTheDriverHolds) {
    // Two pictures near the top-left corner of a page that is clear elsewhere, the second one reaching the
    // edges of its tiles, as the packer leaves them.
    Pixels sheet(1024, 1024);
    const Pixels first = framedSquare(false);
    const Pixels second = filledPixels(38, 66, [](int x, int y) {
        return std::array<int, 4>{x * 6, 255 - y * 3, 90, 255};
    });
    for (int y = 0; y < first.height; ++y)
        std::copy_n(first.at(0, y), first.width * Pixels::kChannels, sheet.at(2, y + 2));
    for (int y = 0; y < second.height; ++y)
        std::copy_n(second.at(0, y), second.width * Pixels::kChannels, sheet.at(122, y + 126));

    const auto shown = [&](bool trims) {
        scene.stage().removeChildren();
        const Ref<Texture> page = Texture::fromPixels(sheet);
        if (trims) page->page().trimWhenTaken();
        show(make<Image>(page->region({2, 2, 40, 40})), {10, 10})->setSmoothing(false);
        // Smoothly scaled, it takes in the clear pixels past the edges of its tiles.
        const Ref<Image> scaled = show(make<Image>(page->region({120, 124, 42, 70})), {80.3, 10.6});
        scaled->setScaleX(2.3);
        scaled->setScaleY(1.7);
        show(make<Quad>(200, 200), {300, 0})->setFilter(make<Mapped>(page->region({122, 126, 38, 66})));
        const Pixels pixels = scene.capture();
        const auto& stored = static_cast<const GlTexture&>(*page->page().uploaded);
        return std::pair(pixels, PixelSize{stored.stored_width, stored.stored_height});
    };
    const auto [whole, whole_size] = shown(false);
    const auto [trimmed, trimmed_size] = shown(true);
    EXPECT_EQ(whole_size, PixelSize(1024, 1024));
    // Five tiles across and six down, and a clear column and row.
    EXPECT_EQ(trimmed_size, PixelSize(161, 193));
    EXPECT_LE(mostDifference(trimmed.rgba, whole.rgba), 1);
    EXPECT_THAT(trimmed.argbAt(400, 100), testing::Not(IsAbout(0)));
}

TEST_F(Drawing, WhatDoesNotOverlapSharesADrawCallAndWhatDoesKeepsItsOrder) {
    const Ref<Texture> texture = fourColors();
    for (int i = 0; i < 5; ++i) {
        show(make<Image>(texture), {i * 120.0, 0})->setSmoothing(false);
        show(make<Quad>(20, 20, 0x123456), {i * 120.0, 0});
    }
    EXPECT_THAT(colorAt(485, 5), IsAbout(0x123456));
    EXPECT_EQ(scene.stats().draw_calls, 2);

    show(make<Image>(texture), {480, 10})->setSmoothing(false);
    EXPECT_THAT(colorAt(485, 15), IsAbout(0xFF0000));
    EXPECT_EQ(scene.stats().draw_calls, 3);
}

TEST_F(Drawing, DrawsOnlyWhatCanBeSeenAndOnlyAfterAChange) {
    const Ref<MeshBatch> batch = show(make<MeshBatch>());
    const Ref<Texture> texture = fourColors();
    for (int i = 0; i < 20'000; ++i) batch->add(texture, Matrix::scaling(0.01, 0.01));
    batch->add(texture->region({0, 0, 25, 25}), Matrix::translation(300, 300));
    batch->add(texture, Matrix::translation(5000, 0));
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().quads, 20'001);
    EXPECT_THAT(colorAt(305, 305), IsAbout(0xFF0000));

    batch->setX(0);
    EXPECT_FALSE(scene.render());
    EXPECT_EQ(platform.window().presentedFrames(), 1);

    show(make<Quad>(Scene::kWidth, Scene::kHeight, 0x123456));
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().quads, 1);
}

// A group that creeps by a sixtieth of a pixel a frame, as a slow bob moves one, is drawn again once in every
// eighth of a pixel, its pictures together wherever within a pixel they lie; the nodes keep their places as
// given.
TEST_F(Drawing, WhatCreepsIsDrawnAgainOnlyAsItReachesTheNextEighthOfAPixel) {
    const Ref<Node> group = show(make<Node>(), {100, 100});
    const Ref<Texture> square = Texture::fromPixels(framedSquare(true));
    for (const Point at : {Point{0, 0}, Point{80.3, 40.03}})
        show(make<Image>(square), at, group.get())->setScale(1.5);
    scene.render();
    std::vector<int> redrawn;
    for (int step = 1; step <= 60; ++step) {
        group->setY(100 + step / 60.0);
        if (scene.render()) redrawn.push_back(step);
        EXPECT_EQ(group->y(), 100 + step / 60.0);
    }
    // At 1/16 of a pixel, 3/16, and so on.
    EXPECT_THAT(redrawn, testing::ElementsAre(4, 12, 19, 27, 34, 42, 49, 57));
}

TEST_F(Drawing, APictureIsDrawnOnlyWhereItIsNotTransparentWithTheSamePixels) {
    const Pixels pixels = framedSquare(false);
    const Ref<Texture> trimmed = Texture::fromPixels(pixels);
    EXPECT_EQ(trimmed->visible(), Rect(8, 8, 24, 24));
    EXPECT_EQ(untrimmed(pixels)->visible(), Rect(0, 0, 40, 40));

    struct Case {
        const char* name;
        double rotation;
        Point scale;
        bool smoothing;
    };
    const Case cases[] = {
        {"turned and scaled", 0.3, {1.7, 1.7}, true},
        {"turned, unsmoothed", -2.2, {3.1, 2.4}, false},
        {"flipped", 0, {-2.5, 1.5}, true},
        {"shrunk", 0, {0.45, 0.6}, true},
        {"stretched", 0, {2.71, 0.93}, true},
    };
    for (const Case& one : cases) {
        std::vector<std::uint8_t> drawn[2];
        for (const bool trim : {false, true}) {
            const Ref<Image> image = show(make<Image>(trim ? trimmed : untrimmed(pixels)), {200.4, 150.7});
            image->setSmoothing(one.smoothing);
            image->setRotation(one.rotation);
            image->setScale(one.scale.x, one.scale.y);
            drawn[trim] = scene.capture().rgba;
            image->removeFromParent();
        }
        // A quad with other corners rounds its coordinates a little differently, here and there.
        EXPECT_LE(mostDifference(drawn[0], drawn[1]), 1) << one.name;
    }

    // A move damages what the picture shows and the texel around it, not its margin.
    const Ref<Image> image = show(make<Image>(trimmed), {100, 100});
    image->setSmoothing(false);
    scene.render();
    image->moveBy(1, 0);
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().pixels_drawn, 27 * 26);
}

// A plain colour needs no picture: an image of one is a fill, with the pixels that the picture gives.
TEST_F(Drawing, AnImageOfAPlainColourIsAFillWithThePixelsOfThePicture) {
    Pixels white(32, 32);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t{255});
    const Ref<Texture> picture = Texture::fromPixels(white);
    using Look = std::tuple<const char*, double, Point, double>;
    for (const auto& [name, rotation, scale, alpha] :
         {Look{"stretched", 0, {10.3, 4.7}, 1}, Look{"turned, translucent", 0.4, {3.3, 2.1}, 0.6},
          Look{"shrunk, faint", 0, {0.37, 0.52}, 0.35}}) {
        std::vector<std::uint8_t> drawn[2];
        for (const bool plain : {false, true}) {
            const Ref<Image> image =
                show(make<Image>(plain ? Texture::plainWhite() : picture), {200.4, 150.7});
            image->setColor(0x3366CC);
            image->setAlpha(alpha);
            image->setRotation(rotation);
            image->setScale(scale.x, scale.y);
            drawn[plain] = scene.capture().rgba;
            if (plain) {
                Painter painter;
                const Rect area = scene.stage().area();
                painter.beginFrame(toInt(area.width), toInt(area.height), area, area);
                painter.paintTree(scene.stage());
                const std::vector<Batch>& batches = painter.endFrame().screen().batches;
                EXPECT_TRUE(std::none_of(batches.begin(), batches.end(), [](const Batch& batch) {
                    return batch.material.page;
                })) << name;
            }
            image->removeFromParent();
        }
        EXPECT_EQ(mostDifference(drawn[0], drawn[1]), 0) << name;
    }
}

// A soft disc that nearly fills a square of 200x200, its colours running across it.
Pixels disc() {
    return filledPixels(200, 200, [](int x, int y) {
        const double from_middle = std::hypot(x + 0.5 - 100, y + 0.5 - 100);
        const int alpha = toInt(std::clamp((97 - from_middle) * 64, 0.0, 255.0));
        return std::array<int, 4>{x * alpha / 255, y * alpha / 255, 200 * alpha / 255, alpha};
    });
}

TEST_F(Drawing, ATurnedPictureIsCutToTheCircleOfWhatItShowsWithTheSamePixels) {
    const Pixels pixels = disc();
    const Ref<Texture> known = Texture::fromPixels(pixels);
    EXPECT_EQ(known->visible(), Rect(3, 3, 194, 194));
    EXPECT_NEAR(known->drawnRadius(), 99, 1.5);
    EXPECT_EQ(untrimmed(pixels)->drawnRadius(), 0);

    struct Case {
        const char* name;
        double rotation;
        Point scale;
        bool smoothing;
        // A turned mask over it, as wide as this.
        double mask = 0;
    };
    const Case cases[] = {
        {"turned", 0.7, {1, 1}, true},
        {"turned and stretched", 2.1, {1.6, 0.7}, true},
        {"turned, unsmoothed", -0.4, {1.3, 1.3}, false},
        {"turned in a turned mask", 0.9, {1, 1}, true, 150},
    };
    for (const Case& one : cases) {
        std::vector<std::uint8_t> drawn[2];
        for (const bool cut : {false, true}) {
            const Ref<Node> holder = show(make<Node>(), {300.3, 250.6});
            if (one.mask > 0) {
                holder->setRotation(-0.5);
                holder->setMask(Rect(-one.mask / 2, -one.mask / 2, one.mask, one.mask));
            }
            const Ref<Image> image = show(make<Image>(cut ? known : untrimmed(pixels)), {}, holder.get());
            image->setSmoothing(one.smoothing);
            image->setPivot(100, 100);
            image->setRotation(one.rotation);
            image->setScale(one.scale.x, one.scale.y);
            drawn[cut] = scene.capture().rgba;
            holder->removeFromParent();
        }
        // Where a pixel's centre falls on the edge between two texels, one more rounding may pick the other
        // when the picture is not smoothed; a smoothed one only rounds a little differently.
        int unlike = 0;
        for (std::size_t i = 0; i < drawn[0].size(); i += Pixels::kChannels) {
            bool differs = false;
            for (std::size_t channel = i; channel < i + Pixels::kChannels; ++channel)
                differs = differs || std::abs(drawn[0][channel] - drawn[1][channel]) > 1;
            unlike += differs;
        }
        EXPECT_LE(unlike, one.smoothing ? 0 : 4) << one.name;
    }

    expectTurningToDamageTheCircle(known);
}

// The disc on a page with transparent room around it, as an atlas leaves around a large picture.
Ref<Texture> discWithRoom() {
    return withRoom(disc(), Texture::kRoomToTurn + 4);
}

// Whether a quad is upright at whole pixels, its coordinates stepping alike along its opposite edges to the
// bit, as the rasteriser's fast path for rectangles asks.
bool isUprightBand(const QuadVertices& quad) {
    const auto whole = [](float value) { return value == std::round(value); };
    return quad[0].x == quad[3].x && quad[1].x == quad[2].x && quad[0].y == quad[1].y &&
           quad[2].y == quad[3].y && whole(quad[0].x) && whole(quad[0].y) && whole(quad[2].x) &&
           whole(quad[2].y) && quad[1].u - quad[0].u == quad[2].u - quad[3].u &&
           quad[1].v - quad[0].v == quad[2].v - quad[3].v && quad[3].u - quad[0].u == quad[2].u - quad[1].u &&
           quad[3].v - quad[0].v == quad[2].v - quad[1].v;
}

TEST_F(Drawing, ATurnedPictureWithRoomAroundItIsDrawnInUprightBandsWithTheSamePixels) {
    const Pixels pixels = disc();
    const Ref<Texture> roomy = discWithRoom();
    // Smoothing reads a texel past a coordinate.
    constexpr int kReach = Texture::kRoomToTurn - 1;
    EXPECT_EQ(roomy->sampled(), Rect(-kReach, -kReach, 200 + 2 * kReach, 200 + 2 * kReach));
    EXPECT_EQ(Texture::fromPixels(pixels)->sampled(), Rect(1, 1, 198, 198));

    struct Case {
        const char* name;
        double rotation;
        Point scale;
        bool smoothing;
        bool in_bands;
    };
    const Case cases[] = {
        {"turned", 0.7, {1, 1}, true, true},
        {"turned and a little stretched", 2.1, {1.05, 0.97}, true, true},
        {"turned and shrunk, unsmoothed", -0.4, {0.8, 0.8}, false, true},
        // Its bands would reach past the room that the page leaves: it is cut to its octagon.
        {"turned and stretched", 0.3, {1.6, 0.7}, true, false},
    };
    for (const Case& one : cases) {
        std::vector<std::uint8_t> drawn[2];
        for (const bool roomy_page : {false, true}) {
            const Ref<Image> image =
                show(make<Image>(roomy_page ? roomy : untrimmed(pixels)), {300.3, 250.6});
            image->setSmoothing(one.smoothing);
            image->setPivot(100, 100);
            image->setRotation(one.rotation);
            image->setScale(one.scale.x, one.scale.y);
            drawn[roomy_page] = scene.capture().rgba;
            if (roomy_page) {
                Painter painter;
                painter.drawTurnedInBands(true);
                const Rect area = scene.stage().area();
                painter.beginFrame(toInt(area.width), toInt(area.height), area, area);
                painter.paintTree(scene.stage());
                const std::vector<QuadVertices>& quads = painter.endFrame().screen().quads;
                EXPECT_EQ(std::all_of(quads.begin(), quads.end(), isUprightBand), one.in_bands) << one.name;
                EXPECT_GE(quads.size(), one.in_bands ? 3u : 1u) << one.name;
            }
            image->removeFromParent();
        }
        // The rasteriser's fast path smooths upright bands eight bits a channel, which rounds a little
        // differently; unsmoothed, a pixel's centre on the edge between two texels may pick the other, in as
        // many of a few pixels as the picture's place within a pixel makes.
        int unlike = 0;
        for (std::size_t i = 0; i < drawn[0].size(); ++i) unlike += std::abs(drawn[0][i] - drawn[1][i]) > 2;
        EXPECT_LE(unlike, one.smoothing ? 0 : 12) << one.name;
    }

    expectTurningToDamageTheCircle(roomy);
}

// An opaque backdrop of 320x240, its colours running across it, and in stripes a texel wide.
Pixels opaquePattern() {
    return filledPixels(320, 240, [](int x, int y) {
        return std::array<int, 4>{x * 7 % 256, y * 5 % 256, (x + y) % 2 * 255, 255};
    });
}

// As on a window larger than the stage: the screen copies the kept picture, which is drawn only once.
TEST_F(Drawing, AnOpaquePictureDrawnScaledIsKeptAtTheSizeDrawnWithTheSamePixels) {
    const Pixels pixels = opaquePattern();
    const Ref<Texture> opaque = Texture::fromPixels(pixels);
    ASSERT_TRUE(opaque->isOpaque());
    // The same pixels on a page with room around them, which is drawn blended, as it is.
    const Ref<Texture> blended = withRoom(pixels, 4);

    std::vector<std::uint8_t> drawn[2];
    for (const bool kept : {false, true}) {
        const Ref<Image> backdrop = show(make<Image>(kept ? opaque : blended), {20.25, 10.6});
        backdrop->setScale(1.37, 1.41);
        const Ref<Quad> dot = show(make<Quad>(20, 20, 0xFF0000), {100, 100});
        // Kept once it has stayed the same for a while, and then only copied.
        for (int frame = 0; frame <= Painter::kFramesBeforeKept + 1; ++frame) {
            EXPECT_TRUE(scene.render());
            EXPECT_EQ(scene.stats().layers_drawn, kept && frame == Painter::kFramesBeforeKept ? 1 : 0);
            dot->moveBy(frame % 2 ? 5 : -5, 3);
        }
        EXPECT_TRUE(scene.render());
        EXPECT_LE(scene.stats().pixels_drawn, 26 * 24);
        EXPECT_TRUE(scene.picture().rgba == scene.capture().rgba);
        // Moved a little within the same pixels, it is drawn as it is for a while, and then again into the
        // picture kept.
        backdrop->moveBy(0.125, 0.0625);
        for (int frame = 0; frame <= Painter::kFramesBeforeKept; ++frame) {
            EXPECT_TRUE(scene.render());
            EXPECT_EQ(scene.stats().layers_drawn, kept && frame == Painter::kFramesBeforeKept ? 1 : 0);
            if (frame % 8 == 0 || frame == Painter::kFramesBeforeKept)
                EXPECT_TRUE(scene.picture().rgba == scene.capture().rgba);
            dot->moveBy(frame % 2 ? 5 : -5, 3);
        }
        drawn[kept] = scene.capture().rgba;
        backdrop->removeFromParent();
        dot->removeFromParent();
    }
    // Within its edges, which smoothing blends with the room around the blended one; the rasteriser smooths
    // into a picture of its own a little differently, eight bits a channel.
    const int width = toInt(scene.stage().area().width);
    int most = 0;
    for (int y = 14; y < 345; ++y) {
        for (int x = 24; x < 454; ++x) {
            for (int channel = 0; channel < Pixels::kChannels; ++channel) {
                const std::size_t at =
                    (static_cast<std::size_t>(y) * width + x) * Pixels::kChannels + channel;
                most = std::max(most, std::abs(drawn[0][at] - drawn[1][at]));
            }
        }
    }
    EXPECT_LE(most, 1);

    // Drawn one to one already, it is not kept.
    show(make<Image>(opaque), {20, 10});
    const Ref<Quad> dot = show(make<Quad>(10, 10, 0xFF0000), {600, 500});
    for (int frame = 0; frame <= Painter::kFramesBeforeKept + 1; ++frame) {
        EXPECT_TRUE(scene.render());
        EXPECT_EQ(scene.stats().layers_drawn, 0);
        dot->moveBy(frame % 2 ? 5 : -5, 0);
    }
}

// Two pictures of the same size kept in the same frame each keep their own pixels, and so does one whose
// edge lies within rounding of a pixel's centre, where the rasteriser may give that pixel to either side.
TEST_F(Drawing, PicturesKeptTogetherAndAtTheirEdgesShowWhatTheyDrewDirectly) {
    const auto plain = [](int red, int blue) {
        return Texture::fromPixels(filledPixels(320, 240, [=](int, int) {
            return std::array<int, 4>{red, 0, blue, 255};
        }));
    };
    scene.setBackgroundColor(0x00FF00);
    const Ref<Image> red = show(make<Image>(plain(255, 0)), {10.25, 10.6});
    const Ref<Image> blue = show(make<Image>(plain(0, 255)), {390.25, 250.6});
    // Its left edge a thousandth of a pixel past a centre.
    const Ref<Image> edged = show(make<Image>(plain(128, 128)), {10.501, 300.25});
    for (const Ref<Image>& picture : {red, blue, edged}) picture->setScale(1.25, 1.0);
    const Ref<Quad> dot = show(make<Quad>(10, 10, 0xFFFFFF), {700, 50});

    std::vector<std::uint8_t> direct;
    for (int frame = 0; frame <= Painter::kFramesBeforeKept; ++frame) {
        dot->moveBy(frame % 2 ? 5 : -5, 0);
        EXPECT_TRUE(scene.render());
        if (frame == 0) direct = scene.picture().rgba;
    }
    EXPECT_EQ(scene.stats().layers_drawn, 2);
    const Pixels shown = scene.picture();
    EXPECT_THAT(shown.argbAt(200, 100), IsAbout(0xFF0000));
    EXPECT_THAT(shown.argbAt(600, 400), IsAbout(0x0000FF));
    // Only the smoothing of eight bits a channel may round a little differently.
    int most = 0;
    for (std::size_t i = 0; i < direct.size(); ++i)
        most = std::max(most, std::abs(direct[i] - shown.rgba[i]));
    EXPECT_LE(most, 1);
    EXPECT_TRUE(shown.rgba == scene.capture().rgba);

    // One kept as the other leaves is drawn into the picture that the other kept, where the two differ.
    const Ref<Image> over = show(make<Image>(plain(255, 255)), {11.25, 10.6});
    over->setScale(1.25, 1.0);
    for (int frame = 0; frame <= Painter::kFramesBeforeKept; ++frame) {
        if (frame == Painter::kFramesBeforeKept) red->removeFromParent();
        dot->moveBy(frame % 2 ? 5 : -5, 0);
        EXPECT_TRUE(scene.render());
    }
    EXPECT_EQ(scene.stats().layers_drawn, 1);
    const Pixels taken = scene.picture();
    EXPECT_THAT(taken.argbAt(200, 100), IsAbout(0xFF00FF));
    EXPECT_THAT(taken.argbAt(10, 100), IsAbout(0x00FF00));
    EXPECT_TRUE(taken.rgba == scene.capture().rgba);
}

TEST_F(Drawing, WhatAnOpaquePictureHidesIsNotDrawnAndDamagesNothing) {
    const Pixels pixels = framedSquare(true);
    std::vector<Ref<Quad>> beneath;
    const auto under = [&](Rect area, Color color) {
        beneath.push_back(show(make<Quad>(area.width, area.height, color), area.topLeft()));
    };
    // Wider than the square, to its edge pixels, which smoothing leaves translucent, and within them.
    under({112, 92, 37, 37}, 0xFF0000);
    under({112, 92, 36, 36}, 0x00FF00);
    under({120, 100, 20, 20}, 0x0000FF);
    const Ref<Image> cover = show(make<Image>(Texture::fromPixels(pixels)), {100.3, 80.3});
    cover->setScale(1.5);
    EXPECT_TRUE(cover->texture()->isOpaque());
    const Pixels shown = scene.capture();
    EXPECT_EQ(scene.stats().quads, 3);

    cover->setTexture(untrimmed(pixels));
    EXPECT_LE(mostDifference(shown.rgba, scene.capture().rgba), 1);
    EXPECT_EQ(scene.stats().quads, 4);

    cover->setTexture(Texture::fromPixels(pixels));
    scene.render();
    beneath[2]->setColor(0xFFFFFF);
    EXPECT_FALSE(scene.render());
    beneath[1]->setColor(0xFFFFFF);
    EXPECT_TRUE(scene.render());
    cover->setAlpha(0.99);
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().quads, 4);
}

// Stretched and smoothed, a region shows the page's pixels beside it at its edge, as a whole quad does.
TEST_F(Drawing, ARegionBesideShownPixelsKeepsItsEdgeWhenStretched) {
    Pixels pixels(40, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) pixels.at(x, y)[0] = pixels.at(x, y)[3] = 255;
    }
    for (const Rect& area : {Rect(0, 0, 20, 20), Rect(0, 0, 21, 20)}) {
        std::vector<std::uint8_t> drawn[2];
        for (const bool trim : {false, true}) {
            const Ref<Texture> page = trim ? Texture::fromPixels(pixels) : untrimmed(pixels);
            const Ref<Image> image = show(make<Image>(page->region(area)), {100, 100});
            image->setSmoothing(true);
            image->setScale(20, 20);
            drawn[trim] = scene.capture().rgba;
            image->removeFromParent();
        }
        EXPECT_LE(mostDifference(drawn[0], drawn[1]), 1) << area.width;
    }
}

// A cover that ends on a pixel's centre does not draw that pixel, so what lies beneath it still shows there.
TEST_F(Drawing, ACoverEndingOnAPixelsCentreLeavesThatPixelToWhatLiesBeneath) {
    show(make<Quad>(201, 60, 0xFF0000), {100, 70});
    show(make<Quad>(200.5, 60, 0xFFFFFF), {100, 70});
    const Pixels shown = scene.capture();
    EXPECT_EQ(scene.stats().quads, 2);
    const auto at = [&](int x, int y) {
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * shown.width + x);
        return std::array{shown.rgba[i], shown.rgba[i + 1], shown.rgba[i + 2]};
    };
    EXPECT_EQ(at(300, 100), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(at(299, 100), (std::array<std::uint8_t, 3>{255, 255, 255}));
}

TEST_P(DrawingInto, AFrameDrawsOnlyWhatChangedAndShowsTheSamePixelsAsAWholeRedraw) {
    const Ref<Node> group = show(make<Node>(), {40, 30});
    const Ref<Quad> backdrop = show(make<Quad>(600, 400, 0x203040), {}, group.get());
    const Ref<Image> blurred = showFourColors({100, 100}, group.get());
    blurred->setFilter(make<BlurFilter>(6, 6));
    const Ref<Quad> box = show(make<Quad>(50, 50, 0xC08040), {300, 200}, group.get());
    const Ref<Quad> far = show(make<Quad>(30, 30, 0x40FF40), {1200, 700});
    EXPECT_TRUE(scene.render());
    const int presented = platform.window().presentedFrames();

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing that shows", [&] { box->setX(box->x()); }},
        {"a move", [&] { box->moveBy(7.5, 3); }},
        {"a blurred picture's move", [&] { blurred->moveBy(-20, 0); }},
        {"another colour", [&] { box->setColor(0xFF0000); }},
        {"two far apart", [&] { box->moveBy(1, 1), far->moveBy(-3, 0); }},
        {"fading", [&] { box->setAlpha(0.5); }},
        {"hidden", [&] { blurred->setVisible(false); }},
        {"shown", [&] { blurred->setVisible(true); }},
        {"masked", [&] { group->setMask(Rect(0, 0, 200, 200)); }},
        {"raised", [&] { group->setChildIndex(box.get(), 0), group->setMask(std::nullopt); }},
        {"removed", [&] { box->removeFromParent(); }},
        {"a new background", [&] { scene.setBackgroundColor(0x102030); }},
    };
    for (const auto& [name, change] : changes) {
        const bool moves = std::string_view(name) == "a move";
        const Rect box_was = moves ? box->boundsIn(&scene.stage()) : Rect();
        change();
        scene.render();
        if (moves) {
            // The window is shown where the box was and where it is, and not where nothing changed.
            const std::vector<Rect>& presented = platform.window().presentedAreas();
            const auto shown = [&](const Rect& rect) {
                return std::any_of(presented.begin(), presented.end(),
                                   [&](const Rect& area) { return area.contains(rect); });
            };
            EXPECT_TRUE(shown(box_was) && shown(box->boundsIn(&scene.stage())));
            EXPECT_TRUE(std::none_of(presented.begin(), presented.end(), [&](const Rect& area) {
                return area.intersects(far->boundsIn(&scene.stage()));
            }));
        }
        const Pixels shown = scene.picture();
        EXPECT_TRUE(shown.rgba == scene.capture().rgba) << name;
    }
    box->setX(box->x());
    EXPECT_FALSE(scene.render());
    box->moveBy(1, 0);
    box->moveBy(-1, 0);
    EXPECT_FALSE(scene.render());
    // Neither the first change nor the removal of the box, lowered beneath the opaque backdrop, shows.
    EXPECT_EQ(platform.window().presentedFrames(), presented + static_cast<int>(std::size(changes)) - 2);
}

// A panel of 150x300 whose inside is opaque, with a soft edge two pixels wide and cut corners.
Pixels softPanel() {
    Pixels pixels(150, 300);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 150; ++x) {
            const int edge = std::min({x, y, 149 - x, 299 - y});
            const bool corner = std::min(x, 149 - x) + std::min(y, 299 - y) < 3;
            const int alpha = corner ? 0 : edge < 2 ? 128 : 255;
            const std::array<int, 4> rgba = {0x40 * alpha / 255, 0x50 * alpha / 255, 0x60 * alpha / 255,
                                             alpha};
            for (int channel = 0; channel < 4; ++channel)
                pixels.at(x, y)[channel] = static_cast<std::uint8_t>(rgba[channel]);
        }
    }
    return pixels;
}

// What moves beneath an opaque panel changes the screen only beside the panel, whichever of them moves.
TEST_P(DrawingInto, WhatMovesPartlyBeneathAnOpaquePanelIsDrawnAgainOnlyBesideIt) {
    const std::pair<const char*, std::function<Ref<Node>()>> panels[] = {
        {"a quad", [] { return Ref<Node>(make<Quad>(150, 300, 0x405060)); }},
        // Off the pixel grid, so that smoothing blends its rim into the pixels within.
        {"a picture with soft edges",
         [] {
             const Ref<Image> image = make<Image>(Texture::fromPixels(softPanel()));
             image->setSmoothing(true);
             image->setScale(1.02);
             image->setPivot(-0.8, -0.3);
             return Ref<Node>(image);
         }},
    };
    for (const auto& [kind, makePanel] : panels) {
        const Ref<Node> group = show(make<Node>());
        show(make<Quad>(600, 400, 0x203040), {}, group.get());
        const Ref<Quad> mover = show(make<Quad>(100, 100, 0xC08040), {100, 100}, group.get());
        mover->setAlpha(0.75);
        const Ref<Node> panel = show(makePanel(), {0, 20}, group.get());
        show(make<Quad>(40, 40, 0x80FF80), {60, 120}, group.get())->setAlpha(0.5);
        scene.render();
        const struct {
            const char* name;
            std::function<void()> change;
            int most_pixels;
        } steps[] = {
            // The mover's 51 columns beside the panel, and a few of its soft edge, not the rest beneath it.
            {"the picture moves", [&] { mover->moveBy(1, 0); }, 60 * 100},
            {"it moves back", [&] { mover->moveBy(-1, 0); }, 60 * 100},
            {"it changes colour", [&] { mover->setColor(0x40C080); }, 60 * 100},
            {"the panel moves", [&] { panel->moveBy(3, 0); }, 1'000'000},
            {"both move", [&] { mover->moveBy(2, 1), panel->moveBy(-3, 0); }, 1'000'000},
            {"the picture rises above it", [&] { group->setChildIndex(mover.get(), 3); }, 1'000'000},
        };
        for (const auto& [name, change, most_pixels] : steps) {
            change();
            EXPECT_TRUE(scene.render()) << kind << ", " << name;
            EXPECT_LE(scene.stats().pixels_drawn, most_pixels)
                << kind << ", " << name << ": " << scene.stats().pixels_drawn;
            const Pixels shown = scene.picture();
            EXPECT_TRUE(shown.rgba == scene.capture().rgba) << kind << ", " << name;
        }
        group->removeFromParent();
    }
}

TEST_P(DrawingInto, WhatChangesOnAnOpaquePanelDrawsNothingThatLiesBeneathIt) {
    show(make<Quad>(600, 400, 0x203040));
    // Partly beneath the panel.
    show(make<Image>(fourColors()), {60, 30})->setAlpha(0.5);
    show(make<Quad>(300, 200, 0x405060), {100, 50});
    // Far apart, so that they are two areas.
    const Ref<Quad> mark = show(make<Quad>(20, 20, 0xFF8040), {120, 60});
    const Ref<Quad> other = show(make<Quad>(20, 20, 0xFF8040), {360, 220});
    scene.render();
    mark->setColor(0x40FF80);
    other->setColor(0x40FF80);
    EXPECT_TRUE(scene.render());
    // The marks and the panel, once through the stencil or once in each area, and neither the backdrop
    // nor the picture.
    const bool through_stencil = GetParam().stencil && GetParam().keeps_picture;
    EXPECT_EQ(scene.stats().quads_drawn, through_stencil ? 3 : 4);
    EXPECT_TRUE(scene.picture().rgba == scene.capture().rgba);
}

TEST_P(DrawingInto, AFilteredLayerIsDrawnAgainOnlyAroundWhatMovesInItWithTheSamePixels) {
    const Ref<Node> outer = show(make<Node>(), {100, 80});
    show(make<Quad>(400, 300, 0x203040), {}, outer.get());
    showFourColors({250, 150}, outer.get());
    const Ref<Node> inner = show(make<Node>(), {}, outer.get());
    show(make<Quad>(120, 90, 0xFF8040), {20, 150}, inner.get())->setAlpha(0.5);
    const Ref<Quad> mover = show(make<Quad>(12, 12, 0xFFC040), {40, 40}, inner.get());
    const std::pair<const char*, std::function<void()>> filters[] = {
        {"blurred", [&] { outer->setFilter(make<BlurFilter>(4, 4)); }},
        {"glowing", [&] { outer->setFilter(make<GlowFilter>(0x00FFFF, 2, 3)); }},
        {"blurred on fewer pixels", [&] { outer->setFilter(make<BlurFilter>(12, 12)); }},
        {"blurred within a glow",
         [&] {
             outer->setFilter(make<GlowFilter>(0x00FFFF, 2, 3));
             inner->setFilter(make<BlurFilter>(3, 3));
         }},
    };
    for (const auto& [name, filter] : filters) {
        filter();
        scene.render();
        for (int step = 1; step <= 6; ++step) {
            mover->moveBy(step % 2 ? 7.5 : -3, 5);
            scene.render();
            // Of the more than 150 000 pixels that each layer covers.
            EXPECT_LT(scene.stats().pixels_drawn, 40'000) << name << ", step " << step;
            // Parts drawn over parts, then compared with a picture drawn whole.
            if (step % 3 != 0) continue;
            const Pixels shown = scene.picture();
            EXPECT_TRUE(shown.rgba == scene.capture().rgba) << name << ", step " << step;
        }
    }
}

TEST_F(Drawing, AWholeRedrawDrawsAgainALayerDrawnWholeFromAPictureDrawnInPart) {
    // Looks anywhere, so it is drawn whole whatever changed.
    struct Unchanged : Filter {
        void addPasses(std::vector<FilterPass>& passes) const override {
            passes.push_back({.program = "vec4 shade() { return source(vec2(0.0)); }"});
        }
    };
    const std::pair<const char*, Ref<Filter>> outer_filters[] = {
        {"a filter that looks anywhere", make<Unchanged>()},
        {"a glow so wide that its part is the whole", make<GlowFilter>(0x00FFFF, 1, 30)},
    };
    for (const auto& [name, outer_filter] : outer_filters) {
        const Ref<Node> outer = show(make<Node>(), {300, 200});
        const Ref<Node> inner = show(make<Node>(), {}, outer.get());
        show(make<Quad>(200, 200, 0x203040), {}, inner.get());
        const Ref<Quad> mover = show(make<Quad>(4, 4, 0xFFC040), {100, 100}, inner.get());
        inner->setFilter(make<BlurFilter>(2, 2));
        outer->setFilter(outer_filter);
        scene.render();
        mover->moveBy(3, 2);
        scene.render();
        ASSERT_EQ(scene.stats().layers_drawn, 2) << name;
        // The reference that partial drawing is compared with must owe nothing to it.
        scene.capture();
        EXPECT_EQ(scene.stats().layers_drawn, 2) << name;
        outer->removeFromParent();
    }
}

TEST_P(DrawingInto, ManyScatteredChangesShowTheSamePixelsAsAWholeRedraw) {
    // More changes than areas are tested each, and then more than there may be areas, with translucent
    // quads that stay between them: with no backdrop, only the marks keep those from being drawn twice.
    for (const int count : {400, 1100}) {
        std::vector<Ref<Quad>> dots;
        for (int i = 0; i < count; ++i) {
            const Point at((i * 7919) % 1340 + 10, (i * 104729) % 740 + 10);
            dots.push_back(show(make<Quad>(3, 3, 0xFF8040), at));
            show(make<Quad>(3, 3, 0x40FF80), at + Point(0, 4))->setAlpha(0.5);
        }
        scene.render();
        for (const Ref<Quad>& dot : dots) dot->moveBy(1, 1);
        scene.render();
        EXPECT_TRUE(scene.picture().rgba == scene.capture().rgba) << count;
        for (const Ref<Quad>& dot : dots) dot->removeFromParent();
    }
}

TEST_P(DrawingInto, AHiddenWindowDrawsNothingAndEverythingOnceItShowsAgain) {
    const Ref<Quad> box = show(make<Quad>(50, 50, 0xC08040), {300, 200});
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().pixels_drawn, Scene::kWidth * Scene::kHeight);
    box->moveBy(10, 0);
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().pixels_drawn, 60 * 50);
    const int presented = platform.window().presentedFrames();

    platform.window().setShown(false);
    box->moveBy(10, 0);
    EXPECT_FALSE(scene.render());
    EXPECT_TRUE(scene.isDrawn());
    EXPECT_EQ(platform.window().presentedFrames(), presented);

    platform.window().setShown(true);
    platform.poll();
    EXPECT_FALSE(scene.isDrawn());
    EXPECT_TRUE(scene.render());
    EXPECT_EQ(scene.stats().pixels_drawn, Scene::kWidth * Scene::kHeight);
    EXPECT_TRUE(scene.picture().rgba == scene.capture().rgba);
}

}  // namespace
}  // namespace apsis

#include "assets/atlas_builder.h"

#include <gmock/gmock.h>

#include <map>

#include "base/number.h"
#include "platform/headless/headless_platform.h"
#include "scene/image.h"
#include "scene/scene.h"

namespace apsis {
namespace {

// A picture with a transparent border and soft edges, so that smoothing blends its edge with what lies
// beyond it.
Ref<Bitmap> ring(int width, int height, Rect inner, std::uint32_t color) {
    const auto bitmap = make<Bitmap>(width, height);
    bitmap->fillCircle({inner.x + inner.width / 2, inner.y + inner.height / 2},
                       std::min(inner.width, inner.height) / 2, color, 0.8);
    bitmap->fillRect(inner.inflated(-inner.width / 4, -inner.height / 4), 0xFFFFFF);
    return bitmap;
}

// Where a region's stored pixels lie in its sheet.
Rect storedArea(const Texture& region) {
    const Rect& part = region.coordinates();
    return {part.x * region.page().width, part.y * region.page().height, part.width * region.page().width,
            part.height * region.page().height};
}

TEST(AtlasBuilder, KeepsEachPicturesVisiblePartApartAndStacksThemLow) {
    HeadlessPlatform platform;
    const Ref<Bitmap> soft = ring(120, 90, {30, 20, 50, 40}, 0x3366CC);
    const auto full = make<Bitmap>(50, 50);
    full->fillRect({0, 0, 50, 50}, 0xFF0000);
    const auto clear = make<Bitmap>(100, 100);
    const TextureAtlas atlas = AtlasBuilder::build({{"soft", soft}, {"full", full}, {"clear", clear}});

    ASSERT_EQ(atlas.regions().size(), 3u);
    const Pixels sheet = atlas.texture()->page().pixels();
    EXPECT_LT(sheet.height, 100);
    for (const auto& [name, picture] : {std::pair{"soft", soft}, {"full", full}, {"clear", clear}}) {
        SCOPED_TRACE(name);
        const Ref<Texture> region = atlas.getTexture(name);
        EXPECT_EQ(region->width(), picture->width());
        EXPECT_EQ(region->height(), picture->height());
        // Every pixel of the picture is where the region says, and transparent elsewhere.
        const Rect content = region->content();
        const Rect stored = storedArea(*region);
        for (int y = 0; y < picture->pixels().height; ++y) {
            for (int x = 0; x < picture->pixels().width; ++x) {
                const bool inside = content.contains(Point(x + 0.5, y + 0.5));
                const Color kept =
                    inside ? sheet.argbAt(toInt(stored.x + x - content.x), toInt(stored.y + y - content.y))
                           : 0;
                ASSERT_EQ(kept, picture->pixels().argbAt(x, y)) << x << "," << y;
            }
        }
        // The padding around it stays clear, so smoothing blends its edges with nothing.
        const Rect around = stored.inflated(2, 2);
        for (int x = toInt(around.x); x < toInt(around.right()); ++x) {
            EXPECT_EQ(sheet.argbAt(x, toInt(around.y)), 0u);
            EXPECT_EQ(sheet.argbAt(x, toInt(around.bottom()) - 1), 0u);
        }
        for (int y = toInt(around.y); y < toInt(around.bottom()); ++y) {
            EXPECT_EQ(sheet.argbAt(toInt(around.x), y), 0u);
            EXPECT_EQ(sheet.argbAt(toInt(around.right()) - 1, y), 0u);
        }
    }
    // The soft picture keeps one clear pixel around its circle.
    EXPECT_EQ(atlas.getTexture("soft")->content(), Rect(34, 19, 42, 42));
    EXPECT_EQ(atlas.getTexture("full")->content(), Rect(0, 0, 50, 50));
}

TEST(AtlasBuilder, ASheetKeepsThePackingsPlacesUnlessStackingMakesItLower) {
    HeadlessPlatform platform;
    const auto filled = [](int width, int height) {
        const auto bitmap = make<Bitmap>(width, height);
        bitmap->fillRect({0, 0, double(width), double(height)}, 0x00FF00);
        return bitmap;
    };
    // The packing puts the tall one beside the short one, as stacking would put the short one beside it.
    const TextureAtlas side_by_side =
        AtlasBuilder::build({{"short", filled(10, 5)}, {"tall", filled(10, 10)}}, 1, 0, 20, 20);
    EXPECT_EQ(side_by_side.texture()->page().height, 10);
    EXPECT_EQ(storedArea(*side_by_side.getTexture("tall")), Rect(10, 0, 10, 10));

    // It puts the second below the first, where stacking finds room to its right.
    const TextureAtlas stacked =
        AtlasBuilder::build({{"a", filled(10, 60)}, {"b", filled(10, 60)}}, 1, 2, 30, 128);
    EXPECT_EQ(stacked.texture()->page().height, 64);
    EXPECT_EQ(storedArea(*stacked.getTexture("b")), Rect(16, 2, 10, 60));

    EXPECT_TRUE(AtlasBuilder::build({}).regions().empty());
}

// The same pictures, scaled, turned and smoothed, drawn from the atlas and from a sheet that holds each whole
// in a column, padded as the packing pads them.
TEST(AtlasBuilder, PicturesDrawTheSameAsFromASheetThatHoldsThemWhole) {
    HeadlessPlatform platform({.gl = true});
    Scene scene;
    const std::vector<AtlasBuilder::Picture> pictures = {
        {"soft", ring(120, 90, {30, 20, 50, 40}, 0x3366CC)},
        {"edge", ring(40, 40, {0, 0, 40, 40}, 0xCC3300)},
        {"small", ring(16, 12, {5, 3, 6, 6}, 0x22AA22)},
    };
    const TextureAtlas atlas = AtlasBuilder::build(pictures);
    const auto whole = make<Bitmap>(AtlasBuilder::kDefaultSide, AtlasBuilder::kDefaultSide);
    std::map<std::string, Rect> columns;
    double top = 2;
    for (const auto& [name, bitmap] : pictures) {
        columns[name] = {2, top, bitmap->width(), bitmap->height()};
        whole->drawAt(*bitmap, 2, top);
        top += bitmap->height() + 4;
    }
    const Ref<Texture> sheet = Texture::fromBitmap(*whole);

    const auto show = [&](const auto& textureOf) {
        scene.stage().removeChildren();
        const std::pair<double, double> placings[] = {{1, 0}, {0.37, 0}, {1.6, 0}, {1.25, 0.3}, {0.8, -1.1}};
        double x = 10;
        for (const auto& [name, bitmap] : pictures) {
            double y = 10;
            for (const auto& [scale, rotation] : placings) {
                const auto image = make<Image>(textureOf(name));
                image->setPosition({x + 0.3, y + 0.6});
                image->setScale(scale);
                image->setRotation(rotation);
                scene.stage().addChild(image);
                y += 150;
            }
            x += 220;
        }
        return scene.capture();
    };
    const Pixels from_atlas = show([&](const std::string& name) { return atlas.getTexture(name); });
    const Pixels from_whole = show([&](const std::string& name) { return sheet->region(columns[name]); });
    ASSERT_EQ(from_atlas.rgba.size(), from_whole.rgba.size());
    // Upright, every byte is the same. Turned, the corners of the quads and the places in the sheet differ,
    // and with them the rounding of what is sampled: by one step of a channel at most.
    int upright_differing = 0;
    int turned_most = 0;
    for (std::size_t i = 0; i < from_whole.rgba.size(); ++i) {
        const int difference = std::abs(from_atlas.rgba[i] - from_whole.rgba[i]);
        if (i / Pixels::kChannels / from_whole.width < 10 + 3 * 150) {
            upright_differing += difference != 0;
        } else {
            turned_most = std::max(turned_most, difference);
        }
    }
    EXPECT_EQ(upright_differing, 0);
    EXPECT_LE(turned_most, 1);
    EXPECT_NE(from_atlas.argbAt(10 + 55, 10 + 40) & kWhite, 0u);
}

}  // namespace
}  // namespace apsis

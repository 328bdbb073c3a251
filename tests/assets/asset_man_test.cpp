/*
 * Looks up assets by name in registered packs, in the embedded index, among stored textures and in
 * atlases, and checks what is found, shared or refused. The asset manager is static, so packs and
 * textures put in by one step are seen by the next, and the order of the calls within a test
 * matters. Failures are read from the null results and from the warnings and fatals that the
 * fixture collects.
 */
#include "assets/asset_man.h"

#include "assets/asset_fixture.h"
#include "assets/atlas_builder.h"
#include "assets/game_packs.h"
#include "assets/layout.h"
#include "core/constants.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Assets = AssetFixture;

TEST_F(Assets, AFalsyConstantLetsLaterPacksAndThenTheDefaultAnswer) {
    ResPack first;
    // Zero and an empty string count as no answer: LIMIT comes from the second pack and TITLE from
    // the caller's default. KEPT has a value here, so the second pack's 2 is never reached.
    first.addConstant("LIMIT", 0);
    first.addConstant("TITLE", "");
    first.addConstant("KEPT", 1);
    first.addEmbedded(".dot", EmbeddedAsset("dot.bin"));
    first.addEmbedded("icon", EmbeddedAsset("icon.png"));
    // A lookup cuts the extension off the requested name, so an entry registered with one is not
    // found. A leading dot is no extension, which is why .dot still works.
    first.addEmbedded("whole.png", EmbeddedAsset("whole.png"));
    ResPack second;
    second.addConstant("LIMIT", 16);
    second.addConstant("KEPT", 2);
    zunAssetMan::addRespack(first);
    zunAssetMan::addRespack(second);

    EXPECT_EQ(zunAssetMan::assetInt("LIMIT", 5), 16);
    EXPECT_EQ(zunAssetMan::assetInt("KEPT.ext"), 1);
    EXPECT_EQ(zunAssetMan::assetStr("TITLE", "default"), "default");
    EXPECT_TRUE(zunAssetMan::assetClass(".dot"));
    EXPECT_TRUE(zunAssetMan::assetClass("icon.png"));
    EXPECT_FALSE(zunAssetMan::assetClass("whole.png"));
}

TEST_F(Assets, TheLargeScreenIsLaidOverOneSharedTable) {
    addGameRespacks();
    // Must be read before the first uiLayout(), which changes this same table from 6 slots to 8.
    // Fields that the large screen does not set keep their defaults.
    EXPECT_EQ(zunAssetMan::assetConst<UiLayout>("UI_CONSTS").magaz_slots, 6);

    EXPECT_EQ(uiLayout().magaz_slots, 8);
    EXPECT_EQ(uiLayout().mainbg_pos, UiLayout().mainbg_pos);
    EXPECT_EQ(battleLayout().def_field_coord_base.global_scale, 1.7);
    EXPECT_EQ(storyLayout().vn_sizeclass, "wide1366");
    EXPECT_EQ(&zunAssetMan::assetConst<UiLayout>("UI_CONSTS"), &uiLayout());
    EXPECT_EQ(zunAssetMan::assetInt("RATINGS_LIMIT"), 32);
}

TEST_F(Assets, EmbeddedFilesAreFoundThroughTheIndexAndUploadedOnce) {
    embed({{"star.png", png(8, 4)}, {"broken.png", "not a picture"}, {"emitter.pex", "<a/>"}});

    const Ref<Texture> star = zunAssetMan::assetTexture("star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->width(), 8);
    EXPECT_EQ(zunAssetMan::assetTexture("star"), star);
    EXPECT_NE(zunAssetMan::assetTexture("star.png"), star);
    // The file exists but is no picture, and like an absent name it gives null without a warning.
    EXPECT_FALSE(zunAssetMan::assetTexture("emitter"));
    EXPECT_FALSE(zunAssetMan::assetTexture("absent"));
    EXPECT_THAT(warnings, testing::IsEmpty());

    EXPECT_FALSE(zunAssetMan::requireTexture("absent"));
    // Here a warning comes even from the plain lookup, because the file is indexed as a picture
    // but cannot be decoded. An absent name warns only through requireTexture().
    EXPECT_FALSE(zunAssetMan::assetTexture("broken"));
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("absent"), HasSubstr("broken.png")));
}

TEST_F(Assets, APowerOfTwoTextureKeepsThePicturesSize) {
    embed({{"mask_fpot1.png", png(20, 5)}});
    const Ref<Texture> mask = zunAssetMan::assetTexture("mask_fpot1");
    EXPECT_EQ(Point(mask->width(), mask->height()), Point(20, 5));
    // Only the page grows to the next powers of two, from 20 by 5 to 32 by 8.
    EXPECT_EQ(Point(mask->page().width, mask->page().height), Point(32, 8));
}

TEST_F(Assets, RemovingOneNameOfATextureRemovesThemAll) {
    zunAssetMan::assetSetBitmapData("stored", make<Bitmap>(2, 2));
    // Held weakly, so that the test itself does not keep the texture alive and expired() can show
    // that the manager let go of it.
    const Weak<Texture> texture = zunAssetMan::assetTexture("stored");
    zunAssetMan::assetSetTexture("alias", texture.lock());
    // Removes the bitmap only. Both names still hold the texture, which is the c2 below.
    zunAssetMan::assetSetBitmapData("stored", nullptr);
    EXPECT_EQ(zunAssetMan::assetsStats(), "s0 c2");

    zunAssetMan::assetRemoveTexture("alias");
    EXPECT_FALSE(zunAssetMan::assetTexture("stored"));
    EXPECT_TRUE(texture.expired());
}

TEST_F(Assets, UnpacksTheRegionsOfAnEmbeddedAtlas) {
    embed({{"parts.png", png(64, 64)}, {"parts_xml.xml", R"(<TextureAtlas>
        <SubTexture name="icons/coin" x="2" y="2" width="10" height="20"/>
        <SubTexture name="trimmed" x="20" y="2" width="4" height="4"
                    frameX="-3" frameY="-1" frameWidth="12" frameHeight="6"/>
        <SubTexture name="outside" x="60" y="2" width="10" height="20"/></TextureAtlas>)"}});
    // Regions are stored under the last part of their path, and a trimmed one reports its frame's
    // width, 12 instead of 4. The region outside ends at 60 + 10 = 70 on a sheet 64 wide, so it is
    // left out with a warning.
    zunAssetMan::unpackTextureAtlas("parts_xml", "parts");

    EXPECT_EQ(zunAssetMan::assetsStats(), "s0 c2");
    EXPECT_EQ(zunAssetMan::assetTexture("coin")->height(), 20);
    EXPECT_EQ(zunAssetMan::assetTexture("trimmed")->width(), 12);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("outside")));
}

TEST_F(Assets, AnAtlasPadsItsPicturesAndLeavesOutWhatHasNoRoom) {
    const auto red = make<Bitmap>(50, 50);
    red->fillRect({0, 0, 50, 50}, 0xFF0000);
    const TextureAtlas atlas = AtlasBuilder::build(
        {{"a", make<Bitmap>(100, 100)}, {"too wide", make<Bitmap>(2045, 1)}, {"<b&\">", red}});
    // Texture coordinates are fractions of the sheet, and scaling by its side of 2048 turns them
    // back into pixels.
    const auto areaOf = [&atlas](const char* name) {
        return Matrix::scaling(2048, 2048).apply(atlas.getTexture(name)->coordinates());
    };

    EXPECT_EQ(areaOf("a"), Rect(2, 2, 100, 100));
    // Two pixels surround each picture. The first ends at 2 + 100 = 102, and its padding and that
    // of the next one put the red picture at 106. Its name also has to survive the characters that
    // XML reserves.
    EXPECT_EQ(areaOf("<b&\">"), Rect(2, 106, 50, 50));
    const Pixels sheet = atlas.texture()->page().pixels();
    EXPECT_EQ(sheet.argbAt(2, 106), 0xFFFF0000);
    EXPECT_EQ(sheet.argbAt(51, 155), 0xFFFF0000);
    // The red picture covers columns 2 to 51, so this is the first padding pixel and must stay
    // transparent.
    EXPECT_EQ(sheet.argbAt(52, 155), 0u);
    // 2045 pixels and twice 2 of padding make 2049, one more than the sheet holds. It is reported
    // as a fatal error, yet the other pictures are still placed.
    EXPECT_FALSE(atlas.getTexture("too wide"));
    ASSERT_EQ(fatals.size(), 1u);
    EXPECT_EQ(fatals[0].error_code, IConstants::ERRC_SYSTEM_GPUFAIL);

    // However large, a picture has the same two pixels around it.
    const TextureAtlas whole = AtlasBuilder::build({{"whole", make<Bitmap>(2044, 2044)}, {"more", red}});
    EXPECT_EQ(Matrix::scaling(2048, 2048).apply(whole.getTexture("whole")->coordinates()),
              Rect(2, 2, 2044, 2044));
    // The large picture fills the sheet exactly, 2044 + 4 = 2048. Nothing else fits, and a second
    // fatal joins the one from the first build.
    EXPECT_FALSE(whole.getTexture("more"));
    EXPECT_EQ(fatals.size(), 2u);
}

}  // namespace
}  // namespace apsis

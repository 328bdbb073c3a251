/*
 * Looks up and decodes each file of the installed content under its indexed name, so that a name
 * no pack knows or a format the decoders refuse fails here, with the file named.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/asset_man.h"
#include "assets/game_packs.h"
#include "platform/headless/headless_platform.h"
#include "support/core_environment.h"

namespace apsis {
namespace {

// The content build and the client must agree about names and formats.
TEST(EmbeddedContent, EveryBuiltFileIsInAPackAndCanBeDecoded) {
    CoreEnvironment core;
    HeadlessPlatform machine({.installation = APSIS_CONTENT_DIR});
    addGameRespacks();
    // An empty index would let the loop below pass without checking anything.
    ASSERT_FALSE(EmbeddedAsset::index().empty());

    for (const auto& [name, asset] : EmbeddedAsset::index()) {
        const std::string& file = asset.file();
        EXPECT_TRUE(zunAssetMan::assetClass(name)) << file;
        if (asset.isPicture()) EXPECT_TRUE(zunAssetMan::assetTexture(name)) << file;
        if (file.ends_with(".mp3")) EXPECT_TRUE(machine.audio().load(asset.bytes())) << file;
        if (file.ends_with(".pex") || file.ends_with(".xml")) EXPECT_TRUE(asset.xml()) << file;
    }
    zunAssetMan::unpackTextureAtlas("ui_parts_xml", "ui_parts");
    EXPECT_TRUE(zunAssetMan::assetTexture(zunConfigs::MODULES.zunAssetMan.image_loading_refpic));
    // Catches a step above that gave a result and still complained on the way.
    EXPECT_THAT(core.warnings, testing::IsEmpty());
}

}  // namespace
}  // namespace apsis

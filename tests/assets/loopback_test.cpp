// Preload batches over real sockets, against a server that shares no code with the game.
#include "assets/asset_fixture.h"
#include "assets/asset_man.h"
#include "platform/peer.h"

namespace apsis {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Short paths resolve against the peer, because the constructor makes its address the base of all
// asset addresses.
class Loopback : public AssetFixture {
protected:
    Loopback() : AssetFixture(true) { zunConfigs::MODULES.zunAssetMan.url_base = peer.url("http", "/"); }

    // The path under which the peer answers with these bytes.
    static std::string file(const std::string& bytes, int delay_ms = 0) {
        std::string path = fmt::format("/file.png?delay={}&hex=", delay_ms);
        // The file's bytes travel in the address itself as hex. The unsigned type matters: byte
        // 0x89 becomes 89, where a signed char would be written as -77.
        for (const unsigned char byte : bytes) path += fmt::format("{:02x}", byte);
        return path;
    }

    void prepare() {
        zunAssetMan::preloadPrepare([this] { ++completions; },
                                    [this](double ratio) { ratios.push_back(ratio); });
    }

    // Plays one frame before each look at the condition, since loads progress only while frames
    // are played.
    bool playUntil(const std::function<bool()>& condition) {
        return pollUntil([&] {
            frame();
            return condition();
        });
    }

    Peer peer;
    int completions = 0;
    std::vector<double> ratios;
};

TEST_F(Loopback, ABatchLoadsUnloadsAndLoadsAgain) {
    // Both rounds use the same addresses, so the second succeeds only if unloading really forgot
    // them.
    const std::vector<std::string> packed = {file(png(10, 10)), file(png(20, 20))};
    const std::vector<std::string> loose = {file(png(30, 30)), file(png(40, 40), 200)};
    for (int round = 1; round <= 2; ++round) {
        prepare();
        for (const std::string& path : packed) zunAssetMan::preloadEnqAtlasImage(path, "pets");
        for (const std::string& path : loose) zunAssetMan::preloadEnqAsset(path);
        ASSERT_TRUE(zunAssetMan::preloadStart());
        ASSERT_TRUE(playUntil([&] { return completions > round - 1; }));
        // Goes on past the completion, to catch a second one.
        run(500);
        EXPECT_EQ(completions, round);
        // The end is told by the completion alone and not by a ratio of 1. The exchange empties
        // the list for the next round.
        EXPECT_EQ(std::exchange(ratios, {}), std::vector{0.5});
        // Equal page addresses mean that both pictures lie in one sheet.
        EXPECT_EQ(&zunAssetMan::assetTexture(packed[0])->page(),
                  &zunAssetMan::assetTexture(packed[1])->page());
        EXPECT_EQ(zunAssetMan::assetTexture(loose[1])->width(), 40);

        zunAssetMan::unloadAtlas("pets");
        zunAssetMan::unloadPreloaded(loose);
        // Nothing in this test holds a texture, so any bytes left would belong to a page that
        // unloading missed.
        EXPECT_EQ(TexturePage::totalBytes(), 0);
    }
    EXPECT_TRUE(fatals.empty());
}

TEST_F(Loopback, FramesGoOnWhileFilesAreMissingBrokenOrNeverCome) {
    // Forty bytes keep the PNG signature and header but cut off the picture data.
    const std::string broken = file(png(10, 10).substr(0, 40));
    prepare();
    zunAssetMan::preloadEnqAsset("/silent");
    zunAssetMan::preloadEnqAsset("/missing?story.json");
    zunAssetMan::preloadEnqAtlasImage("/cut", "pets");
    zunAssetMan::preloadEnqAsset(broken);
    zunAssetMan::preloadStart();

    // Waits for both conditions, as the fatal error may come before the other failures are
    // settled.
    ASSERT_TRUE(playUntil([&] { return !fatals.empty() && zunAssetMan::preloadPending() == 2; }));
    EXPECT_EQ(fatals.front().error_message, zunAssetMan::getFullUrl(broken));
    // The three failures are told differently: missing data warns, a missing atlas picture is only
    // logged, and a broken texture is fatal.
    EXPECT_THAT(warnings, Contains(HasSubstr("/missing")));
    EXPECT_THAT(logs, Contains(HasSubstr("NOT loaded " + zunAssetMan::getFullUrl("/cut"))));
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace apsis

/*
 * Checks at which address a picture is requested, how fast queued loads are started, and which
 * local files can be read. The fixture records each request that goes out, and run() moves time on
 * so that answers arrive. A load that is refused still answers, with a bitmap one pixel wide.
 */
#include "assets/image_loader.h"

#include "assets/asset_fixture.h"
#include "core/base64.h"
#include "core/settings.h"

namespace apsis {
namespace {

using Images = AssetFixture;

TEST_F(Images, OnlyTheSchemeAndTheHostDecideAboutTheProxy) {
    settings().image_proxy_url = "http://proxy.test";
    settings().image_hosts_direct = {"", "cdn.test", "https://secure.test"};
    settings().image_hosts_with_referrer = {"referrer.test"};
    settings().image_hosts_with_headers = {"headers.test"};

    // A listed host covers its subdomains in either letter case, so EU.cdn.test passes for
    // cdn.test. An entry with a scheme holds for that scheme only: the http form of secure.test is
    // among the foreign ones below.
    for (const std::string& direct :
         {url("/a.png"), std::string("http://cdn.test/a.png"), std::string("https://EU.cdn.test/a"),
          std::string("https://secure.test/a")}) {
        EXPECT_EQ(ImageLoader::imageRequestUrl(direct), direct);
    }
    EXPECT_EQ(ImageLoader::imageRequestUrl("http://referrer.test/a"),
              "http://proxy.test/ip2r/?http://referrer.test/a");
    EXPECT_EQ(ImageLoader::imageRequestUrl("http://headers.test/a"),
              "http://proxy.test/ip2/?http://headers.test/a");
    // Each of these has a listed name or a local scheme in the wrong place: in the query, at the
    // end of a longer word, in front of another domain, or before an @. Matching by substring
    // would let them go direct.
    for (const char* foreign :
         {"http://evil.test/a.png?cdn.test", "http://evil.test/?file:/", "http://notcdn.test/a",
          "http://cdn.test.evil.test/a", "http://cdn.test@evil.test/a", "http://secure.test/a"}) {
        EXPECT_EQ(ImageLoader::imageRequestUrl(foreign),
                  "http://proxy.test/ip2r/?" + zunBase64::encode(foreign));
    }
}

TEST_F(Images, StartsTenLoadsATick) {
    serve("/a.png", png(3, 2));
    int answers = 0;
    for (int i = 0; i < 12; ++i) {
        ImageLoader::loadBitmapNative(
            url("/a.png"), [&answers](const Ref<Bitmap>& bitmap) { answers += bitmap->width() == 3; });
    }
    run(50);
    EXPECT_EQ(requests.size(), 0u);
    // Ten of the twelve go out at the first tick, and the other two wait for a later one.
    run(100);
    EXPECT_EQ(requests.size(), 10u);
    run(150);
    EXPECT_EQ(answers, 12);
    EXPECT_TRUE(zunFunctor::timeouts_queue().empty());
}

TEST_F(Images, LocalAddressesReachOnlyTheInstalledAssets) {
    const std::string inside = install("hx_repo/ui/a b.png", png(3, 2));
    const std::string outside = install("secret.png", png(3, 2));
    const auto loadedWidth = [this](const std::string& address) {
        // Stays 0 if no answer comes within run(), which tells silence from the width 1 of a
        // refusal.
        double width = 0;
        ImageLoader::loadBitmapNative(address,
                                      [&width](const Ref<Bitmap>& bitmap) { width = bitmap->width(); });
        run(200);
        return width;
    };

    EXPECT_EQ(loadedWidth(inside), 3);
    EXPECT_EQ(loadedWidth("app:/hx_repo/ui/a b.png"), 3);
    // The allowed loads above must not count in the final check that refusals send nothing.
    requests.clear();
    for (const std::string& address :
         {outside, "FILE" + outside.substr(4), std::string("app:/secret.png"),
          std::string("app:/hx_repo/../secret.png"), std::string("app:/hx_repo/%2e%2e/secret.png")}) {
        EXPECT_EQ(loadedWidth(address), 1) << address;
    }
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace apsis

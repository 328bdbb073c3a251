/*
 * Feeds asset names with tags in them to the parser and compares the sizes, insets, flags and
 * macros it reads, then turns paths into full addresses. The parsing tests touch no shared state.
 * The address test changes global settings and host hooks step by step, so its expectations rest
 * on the assignments before them, and it resets both at the end.
 */
#include "assets/asset_names.h"

#include <gtest/gtest.h>

#include "core/configs.h"
#include "core/mixins.h"

namespace apsis {
namespace {

TEST(AssetNames, ReadsSizeAndShiftTags) {
    // A width alone is also the height, so a_ww120.png gives 120 by 120, but a height alone leaves
    // the width 0. The first tag in the whole path counts, even in a directory. Malformed or
    // overflowing numbers read as 0.
    const struct {
        const char* name;
        Point size;
        Point shift;
    } cases[] = {
        {"plain.png", {0, 0}, {0, 0}},        {"a_ww120.png", {120, 120}, {0, 0}},
        {"a_ww=120_hh0", {120, 0}, {0, 0}},   {"a_hh50", {0, 50}, {0, 0}},
        {"a_ox=-12_oy7", {0, 0}, {-12, 7}},   {"a_ox1-2_oy-", {0, 0}, {0, 0}},
        {"/dir_ww8/a_ww120", {8, 8}, {0, 0}}, {"a_ww99999999999", {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetNames::assetNameExtractSize(c.name), c.size) << c.name;
        EXPECT_EQ(AssetNames::assetNameExtractShift(c.name), c.shift) << c.name;
    }
}

TEST(AssetNames, InsetsFallBackOnTheOppositeSideAndThenOnAllSides) {
    EXPECT_EQ(AssetNames::assetNameExtractEdgeContentSpace("bg_cs10_cr4"), (ContentInsets{10, 10, 4, 10}));
    EXPECT_EQ(AssetNames::assetNameExtractEdgeContentSpace("bg_cl8"), (ContentInsets{8, 0, 8, 0}));
}

TEST(AssetNames, AFlagWithoutDigitsIsZeroAndNotAbsent) {
    EXPECT_EQ(AssetNames::assetNameExtractFlags("bg").tiling, -1);
    // The first _t is the start of _top; no digits follow it, so the result is 0 and _t55 is not
    // reached.
    EXPECT_EQ(AssetNames::assetNameExtractFlags("bg_top_t55").tiling, 0);
    const AssetFlags flags = AssetNames::assetNameExtractFlags("bg_t55_fbmd1_fpot2");
    EXPECT_EQ(std::tuple(flags.tiling, flags.bmd_needed, flags.pot_needed), std::tuple(55, 1, 2));
}

TEST(AssetNames, TakesTheFirstWellFormedMacroOfAKey) {
    // Nested brackets and a missing closing bracket disqualify a macro, so edge gives 3.
    const char* name = "a_with(edge:(x))_with(color:#f00)_with(edge:3)_with(edge:4)_with(open:1";
    EXPECT_EQ(AssetNames::assetNameExtractWiths(name, "color"), "#f00");
    EXPECT_EQ(AssetNames::assetNameExtractWiths(name, "edge"), "3");
    EXPECT_EQ(AssetNames::assetNameExtractWiths(name, "open"), "");
    // Keys match literally; the dot stands for no other letter.
    EXPECT_EQ(AssetNames::assetNameExtractWiths(name, "c.lor"), "");
}

TEST(AssetNames, ResolvesUrlsByBaseThenReplacersThenTheHostsRewrite) {
    EXPECT_EQ(AssetNames::getFullUrl("/a.png"), "/a.png");

    AssetSettings& settings = zunConfigs::MODULES.zunAssetMan;
    settings.url_base = "http://base/";
    EXPECT_EQ(AssetNames::getFullUrl("/dir/", "a.png?v=2"), "http://base/dir/a.png?v=2");
    EXPECT_EQ(AssetNames::getFullUrl("/a.pex?v=2", {}, true), "http://base/a.pex");

    // Whatever precedes a matched key goes too, here the x/ before fake/.
    settings.url_replacers = {{"base/", {""}}, {"fake/", {"http://cdn/"}}};
    zunMixins::HOST_SETUPS.urlRewrite = [](const std::string& url) { return "<" + url + ">"; };
    EXPECT_EQ(AssetNames::getFullUrl("/x/fake/a.png"), "<http://cdn/a.png>");
    EXPECT_EQ(AssetNames::getFullUrl("/fake/res://a"), "/fake/res://a");
    EXPECT_EQ(AssetNames::getFullUrl("gen://dummy"), "gen://dummy");

    settings = {};
    zunMixins::HOST_SETUPS = {};
}

}  // namespace
}  // namespace apsis

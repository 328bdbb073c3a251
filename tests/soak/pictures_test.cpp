// Over rounds of everyday play, the pictures of the screens that have gone let their pixels go, and what
// the rounds hold does not grow from one to the next.
#include <gtest/gtest.h>

#include "assets/asset_man.h"
#include "scene/render/gl_objects.h"
#include "scene/texture.h"
#include "soak/everyday_play.h"
#include "soak/soak.h"

namespace apsis {
namespace {

// Each is the program's own and only one screen shows it.
constexpr const char* kPicturesOfScreens[] = {"btl_bg1",          "winbg_cs40",   "m3field",    "zmod_fg",
                                              "magaz_fg",         "chatbg",       "quest_card", "clan_banner",
                                              "site_visit_panel", "gallery_frame"};

// Wider than the delay after which a screen that has gone lets its pictures go.
constexpr double kRestMs = 5000;

std::int64_t heldBytes() {
    return TexturePage::waitingBytes() + GlTexture::totalBytes();
}

// In the city, where none of those screens shows.
std::vector<std::string> picturesStillHeld() {
    std::vector<std::string> held;
    for (const char* name : kPicturesOfScreens) {
        const Ref<Texture> texture = zunAssetMan::assetTexture(name);
        if (!texture) {
            held.push_back(std::string(name) + " (never shown)");
        } else if (texture->page().heldBytes() > 0 || texture->page().uploaded) {
            held.push_back(name);
        }
    }
    return held;
}

TEST(Pictures, OfScreensThatHaveGoneAreLetGoRoundAfterRound) {
    GameOptions options = EverydayPlay::options();
    options.gl = false;
    GameDriver game(options);
    game.logIn();
    goToCity(game);
    EverydayPlay play(game);
    play.playRound();
    game.wait(kRestMs);
    const std::int64_t first = heldBytes();
    EXPECT_EQ(picturesStillHeld(), std::vector<std::string>());

    for (int round = 1; round < (isLongSoak() ? 20 : 3); ++round) play.playRound();
    game.wait(kRestMs);
    EXPECT_EQ(picturesStillHeld(), std::vector<std::string>());
    EXPECT_LE(heldBytes(), first);
}

}  // namespace
}  // namespace apsis

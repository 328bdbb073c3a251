// Over rounds of everyday play, the pictures of the screens that have gone let their pixels go, and what
// the rounds hold does not grow from one to the next.
#include <gtest/gtest.h>

#include "assets/asset_man.h"
#include "scene/render/gl_objects.h"
#include "scene/texture.h"
#include "soak/everyday_play.h"
#include "soak/soak.h"
#include "support/city_steps.h"

namespace apsis {
namespace {

// Only one screen shows each: the program's own, and downloaded ones.
constexpr const char* kPicturesOfScreens[] = {"btl_bg1",
                                              "winbg_cs40",
                                              "m3field",
                                              "zmod_fg",
                                              "magaz_fg",
                                              "chatbg",
                                              "/site/yard_ww260_hh280.png",
                                              "/help/kira_ww160_hh160.png"};

// Wider than the delay after which a screen that has gone lets its pictures go.
constexpr double kRestMs = 5000;
// The chat's last rows and the faces of who is about come and go by some kilobytes; what a screen leaves
// behind is megabytes.
constexpr double kDrift = 0.01;

std::int64_t heldBytes() {
    return TexturePage::waitingBytes() + GlTexture::totalBytes();
}

// Of those, the ones that keep their pixels in the city, where none of their screens shows.
std::vector<std::string> picturesStillHeld() {
    std::vector<std::string> held;
    for (const char* name : kPicturesOfScreens) {
        const Ref<Texture> texture = zunAssetMan::assetTexture(name);
        if (!texture) {
            held.push_back(std::string(name) + " (no such picture)");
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
    // The most held at rest in the city after any round of them.
    const auto playCycles = [&](int cycles) {
        std::int64_t most = 0;
        for (int round = 0; round < cycles * EverydayPlay::kRoundsInACycle; ++round) {
            play.playRound();
            game.wait(kRestMs);
            EXPECT_EQ(picturesStillHeld(), std::vector<std::string>()) << "after round " << play.rounds();
            most = std::max(most, heldBytes());
        }
        return most;
    };
    // Until every pilot has been visited, whose faces stay with the players' records, and the chat has
    // filled up.
    const std::int64_t first = playCycles(2);
    const std::int64_t later = playCycles(isLongSoak() ? 10 : 2);
    EXPECT_LE(static_cast<double>(later), static_cast<double>(first) * (1 + kDrift));
}

}  // namespace
}  // namespace apsis

// What a frame of each main screen costs while it is being played: the game's own work, measured without a
// rasteriser, and the whole frame with one.
#include <GLES2/gl2.h>

#include "app/application.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/shop/shop_steps.h"
#include "scenarios/story/reader.h"
#include "support/city_steps.h"
#include "support/measure.h"

namespace apsis {
namespace {

constexpr int kFrames = 600;

struct Screen {
    const char* name;
    bool is_first_visit;
    void (*open)(GameDriver& game);
    // What the player carries besides the starting items: crystal clearing opens from the sale of loot.
    const char* loot = nullptr;
};

constexpr Screen kScreens[] = {
    {"station", false, [](GameDriver&) {}},
    {"story", true, &waitForTalk},
    {"city", false, [](GameDriver& game) { goToCity(game); }},
    {"battle", false,
     [](GameDriver& game) {
         goToCity(game);
         tapLocation(game, 0);
         waitForBattle(game);
     }},
    {"shop", false,
     [](GameDriver& game) {
         goToCity(game);
         game.tap(byTag("city_magbt"));
     }},
    {"crystals", false,
     [](GameDriver& game) {
         goToCity(game);
         game.tap(byTag("city_selkbt"));
         game.tap(byKey("LABEL.OMBCLEAN_BT"));
         game.waitForScreen(Constants::UISTATE_BO1BTL);
     },
     "6x100"},
};

void measure(const Screen& screen, bool with_rasteriser) {
    GameOptions options{.gl = with_rasteriser};
    if (!screen.is_first_visit) options.player = veteran();
    if (screen.loot) options.player->items = {"200", screen.loot};
    GameDriver game(options);
    game.logIn();
    screen.open(game);
    game.picture(screen.name, 2000);

    std::vector<double> frame_us;
    int draw_calls = 0;
    double pixels_drawn = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // A wandering pointer, so that hovering and aiming are part of the work.
        const Point pointer = scene().stage().area().center() + Point::polar(200, frame / 50.0);
        game.platform().input().moveTo(pointer.x, pointer.y);
        game.clock().advanceOneTick();
        game.server().tick();
        frame_us.push_back(bench::wallUs([&] {
            game.application().tick();
            game.application().draw();
            if (with_rasteriser) glFinish();
        }));
        draw_calls = std::max(draw_calls, scene().stats().draw_calls);
        pixels_drawn += scene().stats().pixels_drawn;
    }

    const std::string prefix = std::string("frame.") + screen.name;
    if (!with_rasteriser) return bench::report(prefix + ".own_us", bench::percentile(frame_us, 0.99));
    bench::report(prefix + ".draw_calls", draw_calls);
    // Of the screen's, in a frame on average.
    const PixelSize surface = game.platform().window().drawableSize();
    bench::report(prefix + ".pixels_drawn_pct",
                  100 * pixels_drawn / kFrames / surface.width / surface.height);
    bench::report(prefix + ".wall_ms", bench::percentile(frame_us, 0.5) / 1000);
}

}  // namespace
}  // namespace apsis

int main() {
    for (const apsis::Screen& screen : apsis::kScreens) {
        for (const bool with_rasteriser : {false, true}) {
            apsis::playInOwnProcess([&] { apsis::measure(screen, with_rasteriser); });
        }
    }
}

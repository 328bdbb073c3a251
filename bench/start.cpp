// The start. The game runs on virtual time here, which parts the waits that the protocol prescribes from the
// work of client and server. The window is an off-screen one.
#include <GLES2/gl2.h>

#include "app/application.h"
#include "data/constants.h"
#include "support/game_driver.h"
#include "support/measure.h"

int main() {
    using namespace apsis;
    std::optional<GameDriver> game;
    const auto show = [&] {
        game->application().draw();
        glFinish();
    };

    const double splash_us = bench::wallUs([&] {
        game.emplace(GameOptions{.gl = true, .player = veteran()});
        show();
    });
    const double login_us = bench::wallUs([&] {
        game->logIn();
        game->waitForScreen(Constants::UISTATE_MAINSTATION);
        show();
    });

    const auto protocol_ms = static_cast<double>(game->clock().tickMs());
    bench::report("start.splash_ms", splash_us / 1000);
    bench::report("start.protocol_ms", protocol_ms);
    bench::report("start.station_ms", protocol_ms + (splash_us + login_us) / 1000);
}

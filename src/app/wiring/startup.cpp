/*
 * Gives the session and the game animations access to the preloader overlay, and lets the pause
 * widget exit the game through ViewCore. Both users drive the same overlay functions, so their
 * locks meet in one place.
 */
#include "app/host/view_core.h"
#include "app/startup/bootstrap_web.h"
#include "app/wiring/wiring.h"
#include "game/widgets/game_pause.h"
#include "session/hooks.h"
#include "ui/game_anims.h"
#include "ui/skin.h"

namespace apsis {

void wireStartup() {
    using Overlay = zunBootstrapMiniWeb;
    // preloaderUnlock() takes a second argument, which this wrapper leaves at its default so that
    // it fits hooks that pass only a name.
    const auto unlock = [](std::string_view name) { Overlay::preloaderUnlock(name); };

    SessionHooks& session = sessionHooks();
    session.initUISkinOnLogin = &ResUISkin::initUISkinOnLogin;
    session.preloaderLock = &Overlay::preloaderLock;
    session.preloaderUnlock = unlock;
    // Passes no name and sets the second argument, unlike the unlock of a single name above.
    session.preloaderClearLocks = [] { Overlay::preloaderUnlock({}, true); };
    session.preloaderText = [](std::string_view text) { Overlay::preloaderShowText(text); };

    GameAnims::overlay.preloaderLock = &Overlay::preloaderLock;
    GameAnims::overlay.preloaderUnlock = unlock;
    GameAnims::overlay.preloaderCreate = &Overlay::preloaderCreate;
    GameAnims::overlay.preloaderShowProgressBarAuto = &Overlay::preloaderShowProgressBarAuto;
    GameAnims::overlay.preloaderShowProgressBar = [](double fraction) {
        Overlay::preloaderShowProgressBar(fraction);
    };

    GamePause::exitGame = &ViewCore::exitGame;
}

}  // namespace apsis

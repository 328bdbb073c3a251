/*
 * Registers the HTML widget factories and lets the session query and cancel tutorials through
 * hooks.
 */
#include "app/wiring/wiring.h"
#include "game/widgets/game_tutorial.h"
#include "game/widgets/html_traits.h"
#include "session/hooks.h"

namespace apsis {

void wireWidgets() {
    UIHtmlTraits::registerFactories();
    sessionHooks().isTutorialActive = [] { return GameTutorial::isTutorialActive(); };
    sessionHooks().cancelAllTutors = [] { GameTutorial::cancelAllTutors(); };
}

}  // namespace apsis

// The screen-wide busy spinner, as the session shows it around its requests.
#pragma once

#include "ui/game_anims.h"

namespace apsis {

inline void showBusySpinner() {
    GameAnims::showAnimatedPreloader2(1);
}

inline void hideBusySpinner() {
    GameAnims::showAnimatedPreloader2(0);
}

}  // namespace apsis

// The slow swell by which a finished quest's tick asks for attention, on the page and on buttons.
#pragma once

#include "anim/basic_anims.h"

namespace apsis {

// The sprite must pivot on its centre.
inline void startWaving(const Ref<UISprite>& mark) {
    BasicAnims::decorateWithWaves(mark, {1, 1.15}, 0.6, 0, false, {.wave_size = true});
}

}  // namespace apsis

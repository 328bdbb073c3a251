// The layers of the battle screen, from the bottom up. Part of `MainBattle`.
#pragma once

#include <array>

#include "display/sprite.h"

namespace apsis {

struct FieldLayers {
    Ref<UISprite> bg_sloy;
    Ref<UISprite> deco3_field;  // The two far layers scroll more slowly.
    Ref<UISprite> deco2_field;
    Ref<UISprite> deco1_field;
    Ref<UISprite> blshad_field;   // A dark copy of the background; null at the low graphics levels.
    Ref<UISprite> blbultr_field;  // The explosions of this turn.
    Ref<UISprite> blvesk_field;   // Pilots' faces.
    Ref<UISprite> blptkl_field;   // Particles and the path preview. The other layers scroll with it.
    Ref<UISprite> blbull_field;   // Bullets.
    Ref<UISprite> blmmwrap_field;
    std::array<Ref<UISprite>, 3> layered_blmm_fields;  // The blocks, inside `blmmwrap_field`.
    Ref<UISprite> blgbns_field;                        // Stars, cracks, beams and wrecks.
    Ref<UISprite> fg_field;                            // Participants.
    Ref<UISprite> fg_fixedsloy;                        // Does not scroll.
    Ref<UISprite> fg2_sloy;                            // Takes the touches.
    Ref<UISprite> bg_inventory;                        // Holds the weapon panel.
};

}  // namespace apsis

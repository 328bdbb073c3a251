// Smooth motion between the places that a replay reports every few frames.
#pragma once

#include "display/sprite.h"

namespace apsis {

// Ends the sprite's glide where it has got to by now, and gives that place.
Point stopGlide(UISprite& sprite);
// Lets the sprite arrive where it stands from an earlier place, if the graphics level allows.
void glideFrom(UISprite& sprite, Point from, double anim_ms);
// Whether a move is long enough to be worth a glide.
bool isNoticeable(Point move);

}  // namespace apsis

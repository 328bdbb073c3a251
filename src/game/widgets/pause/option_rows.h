// The rows of the pause menu that show an option and change it at a tap.
#pragma once

#include "display/layout.h"

namespace apsis {

// Music, effects, graphics and, except on mobile, fullscreen.
ContentList buildOptionRows();

}  // namespace apsis

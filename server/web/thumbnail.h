// Players' pictures are kept no larger than the game shows them.
#pragma once

#include "base/pixels.h"

namespace apsis::server {

// The picture, shrunk if need be to fit a square of that side, in its own proportions. Each pixel is the
// average of those that it covers.
Pixels shrunkToFit(const Pixels& picture, int side);

}  // namespace apsis::server

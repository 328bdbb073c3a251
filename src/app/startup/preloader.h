// The first link of the start-up chain: it sets the stage up, shows the splash and, at the first tick,
// hands over to the start of the setting that the game runs in.
#pragma once

namespace apsis {

class Preloader {
public:
    Preloader();
};

}  // namespace apsis

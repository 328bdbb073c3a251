// Resident memory in the city, with the software rasteriser and the local server in the same process.
#include <unistd.h>

#include <fstream>

#include "support/city_steps.h"
#include "support/measure.h"

int main() {
    using namespace apsis;
    GameDriver game({.gl = true, .player = veteran()});
    game.picture("splash", 0);
    game.logIn();
    game.picture("station");
    goToCity(game);
    game.picture("city", 5000);

    double total_pages = 0;
    double resident_pages = 0;
    std::ifstream("/proc/self/statm") >> total_pages >> resident_pages;
    bench::report("memory.city_mib", resident_pages * getpagesize() / (1 << 20));
}

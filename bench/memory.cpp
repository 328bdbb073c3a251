// Resident memory in the city, and the most in a battle, with the software rasteriser and the local server
// in the same process, and where it goes: the pages mapped from files (the program's and the libraries' code
// and data), the rest (heap, shared memory and the driver's memory), and the pictures' pixels that are really
// held: those that no renderer has taken yet (only the tiles of a page that holds tiles) and every texture in
// the driver as it is stored, the renderer's own pictures among them. First a newcomer's first talk, lessons
// and battles against the server's own bots; then, in a game of its own, a returning player in the city, and
// again after an hour of everyday play, on virtual time, back in the city.
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/application.h"
#include "assets/asset_cache.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/first_hour/pilot.h"
#include "scenarios/shop/shop_steps.h"
#include "scene/node.h"
#include "scene/render/gl_objects.h"
#include "scene/texture.h"
#include "soak/everyday_play.h"
#include "support/city_steps.h"
#include "support/measure.h"

namespace {

constexpr double kMib = 1 << 20;
// The lessons' two, and then battles in the first sector while the newcomer has capsules.
constexpr int kNewcomersBattles = 4;
constexpr double kRestMs = 5000;

struct Resident {
    double from_files = 0;
    double anonymous = 0;
};

// Shared memory has a path too, but no file holds it.
bool isSharedMemory(std::string_view path) {
    return path.starts_with("/memfd:") || path.starts_with("/SYSV") || path.starts_with("/dev/shm/");
}

// A mapping's line names a file by its path; anonymous ones have none or a bracketed name.
Resident residentByKind() {
    Resident resident;
    std::ifstream maps("/proc/self/smaps");
    bool from_file = false;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            double kib = 0;
            fields >> kib;
            (from_file ? resident.from_files : resident.anonymous) += kib * 1024 / kMib;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string permissions, offset, device, inode, path;
            fields >> permissions >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            from_file = path.starts_with('/') && !isSharedMemory(path);
        }
    }
    return resident;
}

double picturesMib() {
    return static_cast<double>(apsis::TexturePage::waitingBytes() + apsis::GlTexture::totalBytes()) / kMib;
}

void reportResident(const std::string& place) {
    const Resident resident = residentByKind();
    apsis::bench::report("memory." + place + "_mib", apsis::bench::residentMib());
    apsis::bench::report("memory." + place + ".files_mib", resident.from_files);
    apsis::bench::report("memory." + place + ".anonymous_mib", resident.anonymous);
    apsis::bench::report("memory." + place + ".pictures_mib", picturesMib());
}

// APSIS_BENCH_TRACE=1 tells what each round left behind, to find what grows.
void traceRound(int round) {
    if (!std::getenv("APSIS_BENCH_TRACE")) return;
    const struct mallinfo2 heap = mallinfo2();
    std::cerr << "round " << round << " rss " << apsis::bench::residentMib() << " heap "
              << heap.uordblks / kMib << " free " << heap.fordblks / kMib << " pages "
              << apsis::TexturePage::totalBytes() / kMib << " gl " << apsis::GlTexture::totalBytes() / kMib
              << " waiting " << apsis::TexturePage::waitingBytes() / kMib << " nodes "
              << apsis::Node::liveCount() << " " << apsis::AssetCache::assetsStats() << std::endl;
}

// What the first talk and each battle leave behind shows back in the city, once their pictures have gone.
void traceBattle(apsis::GameDriver& game, int battle) {
    game.wait(kRestMs);
    traceRound(battle);
}

void playTheFirstBattles() {
    using namespace apsis;
    GameDriver game({.gl = true, .uid = ""});
    // Drawn once a second, as a window would show it, so that what the driver holds counts too. A battle is
    // where the most pictures show, and its most is taken then.
    int ticks = 0;
    double battle_most = 0;
    double battle_pictures_most = 0;
    game.ticked.connect([&] {
        if (++ticks % kTicksPerSecond != 0) return;
        game.application().draw();
        if (!MainBattle::onStage()) return;
        battle_most = std::max(battle_most, bench::residentMib());
        battle_pictures_most = std::max(battle_pictures_most, picturesMib());
    });
    game.logIn();
    Pilot pilot(game);
    pilot.readTalk();
    pilot.readPages();
    goToCity(game);
    pilot.readPages();
    traceBattle(game, -1);
    for (int battle = 0; battle < kNewcomersBattles; ++battle) {
        // The driver's record of what the server was asked is no memory of the game's.
        game.server().forgetRequests();
        if (battle == 0) {
            // The big button that the lesson points at; its caption below takes no taps.
            game.tap(byPicture("ugbt_play_big"));
        } else if (battle == 1) {
            game.tap(byTag(MainCity::kPlayButtonTag));
        } else {
            // The lessons leave none.
            if (battle == 2) {
                if (game.sees(byTag(MainCity::MAPSPRITE_TAG))) game.tap(byKey("LABEL.RETURN_HOME"));
                pilot.readPages();
                pilot.buyCapsules();
            }
            if (!game.sees(byTag(MainCity::MAPSPRITE_TAG))) game.tap(byTag(MainCity::kPlayButtonTag));
            pilot.readPages();
            tapLocation(game, 0);
        }
        pilot.fight();
        pilot.readPages();
        traceBattle(game, battle);
    }
    if (game.sees(byTag(MainCity::MAPSPRITE_TAG))) game.tap(byKey("LABEL.RETURN_HOME"));
    pilot.readPages();
    game.server().forgetRequests();
    game.picture("city", kRestMs);
    reportResident("newcomer");
    bench::report("memory.battle_most_mib", battle_most);
    bench::report("memory.battle_most.pictures_mib", battle_pictures_most);
}

}  // namespace

int main() {
    using namespace apsis;
    playInOwnProcess(playTheFirstBattles);
    GameDriver game(EverydayPlay::options());
    game.picture("splash", 0);
    game.logIn();
    game.picture("station");
    goToCity(game);
    game.picture("city", 5000);
    reportResident("city");
    bench::report("memory.city.pictures_waiting_mib",
                  static_cast<double>(TexturePage::waitingBytes()) / kMib);

    EverydayPlay play(game);
    traceRound(0);
    const std::int64_t start = game.clock().tickMs();
    while (game.clock().tickMs() - start < kMsPerHour) {
        play.playRound();
        traceRound(play.rounds());
    }
    game.picture("city", 5000);
    reportResident("hour");
    bench::report("memory.hour.rounds", play.rounds());
}

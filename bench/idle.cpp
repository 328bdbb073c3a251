// What a still screen costs as the game is played: the program that ./run starts, in a real window on an X
// display, with the local server in a process of its own. A headless run of the same game finds the way to
// each screen, a click and the picture that comes before it a step. The real game is led along that way by
// the pointer, each click waiting until its window shows that picture, and then left alone: once no frame
// draws the whole window anew, as while a scene moves in, its CPU time over ten seconds of wall time is the
// figure, of all threads (cpu_pct) and of the game's own, without the software rasteriser's (own_pct),
// beside the pictures that its window showed a second meanwhile (fps): a screen that cannot keep up with its
// animations costs less than one that can; and the game's resident memory then (resident_mib).
//
//     bench_idle [--only=NAME,...] [PROGRAMS...]
//
// NAME is a screen, or a screen and the window's height: "city.1080".
// PROGRAMS are folders that hold apsis and apsis-server, a column each; by default the one beside this
// program.
//
// Its parts are in support/idle: the display, the programs, the way and the play.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "game/social/menu_chat.h"
#include "game/widgets/game_pause.h"
#include "support/city_steps.h"
#include "support/idle/play.h"
#include "support/idle/unreached.h"

namespace apsis::idle {
namespace {

constexpr PixelSize kWindowed = {1366, 768};

const Route kRoutes[] = {
    {"station", false, [] { return std::vector<Query>{}; }},
    {"story", true, [] { return std::vector<Query>{}; }},
    {"city", false, [] { return std::vector<Query>{byTag(StationRoom::kExitButtonTag)}; }},
    {"hangar", false,
     [] {
         return std::vector<Query>{byTag(StationRoom::kExitButtonTag), byTag(MainCity::kFittingButtonTag)};
     }},
    {"shop", false,
     [] { return std::vector<Query>{byTag(StationRoom::kExitButtonTag), byTag("city_magbt")}; }},
    {"chat", false, [] { return std::vector<Query>{byTag(MenuChat::CHATBT_TAG)}; }},
    {"options", false,
     [] {
         return std::vector<Query>{byTag(StationRoom::kExitButtonTag), byTag(GamePause::OPTSBT_TAG)};
     }},
};

}  // namespace
}  // namespace apsis::idle

int main(int count, char** arguments) {
    using namespace apsis;
    using namespace apsis::idle;
    namespace fs = std::filesystem;
    std::vector<fs::path> programs;
    std::string only;
    for (const std::string_view argument : std::vector<std::string_view>(arguments + 1, arguments + count)) {
        if (argument.starts_with("--only=")) {
            only = "," + std::string(argument.substr(7)) + ",";
        } else {
            programs.emplace_back(argument);
        }
    }
    if (programs.empty()) programs.push_back(fs::canonical("/proc/self/exe").parent_path());

    const auto wanted = [&](const Route& screen, bool fullscreen) {
        const auto named = [&](const std::string& name) { return only.find("," + name + ",") != only.npos; };
        return only.empty() || named(screen.name) ||
               named(fmt::format("{}.{}", screen.name, fullscreen ? kFullHd.height : kWindowed.height));
    };
    for (const bool fullscreen : {false, true}) {
        if (std::none_of(std::begin(kRoutes), std::end(kRoutes),
                         [&](const Route& screen) { return wanted(screen, fullscreen); }))
            continue;
        std::optional<VirtualDisplay> display;
        try {
            display.emplace(fullscreen);
        } catch (const Unreached& failure) {
            std::cerr << "bench_idle: " << failure.what() << std::endl;
            continue;
        }
        for (const Route& screen : kRoutes) {
            if (!wanted(screen, fullscreen)) continue;
            const std::string name = fmt::format("idle.{}{}", screen.name, fullscreen ? ".1080" : "");
            const bool hides = fullscreen && std::string_view(screen.name) == "city";
            std::string still = name + ".cpu_pct";
            std::string own = name + ".own_pct";
            std::string shown = name + ".fps";
            std::string resident = name + ".resident_mib";
            std::string hidden = "idle.hidden.cpu_pct";
            try {
                const Way way = findWay(screen, fullscreen ? kFullHd : kWindowed);
                for (const fs::path& folder : programs) {
                    Play play(*display, folder, screen, way);
                    const Play::Cost cost = play.cpuPercent();
                    still += fmt::format(" {:.1f}", cost.all);
                    own += fmt::format(" {:.1f}", cost.own);
                    shown += fmt::format(" {:.1f}", cost.fps);
                    resident += fmt::format(" {:.1f}", cost.resident_mib);
                    if (!hides) continue;
                    play.minimise();
                    hidden += fmt::format(" {:.1f}", play.cpuPercent().all);
                }
            } catch (const Unreached& failure) {
                std::cerr << "bench_idle: " << name << ": " << failure.what() << std::endl;
                continue;
            }
            std::cout << still << '\n' << own << '\n' << shown << '\n' << resident << std::endl;
            if (hides) std::cout << hidden << std::endl;
        }
    }
}

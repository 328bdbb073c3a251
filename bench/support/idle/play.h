// The real game, the program that ./run starts, in a window on the bench's display with the local server in
// a process of its own, led along the way that the headless run found by the pointer, each click waiting
// until its window shows the picture that came before it, and then left alone.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/idle/programs.h"
#include "support/idle/virtual_display.h"
#include "support/idle/way.h"

namespace apsis::idle {

class Play {
public:
    // `programs` is the folder that holds apsis and apsis-server.
    Play(const VirtualDisplay& display, const std::filesystem::path& programs, const Route& screen,
         const Way& way);
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;
    ~Play();

    // Percent of a core over a still while: of all threads, and of the game's own, those of the software
    // rasteriser left out; the pictures that the window showed a second meanwhile; and the game's resident
    // memory at its end.
    struct Cost {
        double all;
        double own;
        double fps;
        double resident_mib;
    };
    Cost cpuPercent();
    // As a hand does: onto the button, and a moment later a click.
    void click(Point at);
    void minimise();

private:
    void waitUntil(const std::string& what, const std::function<bool()>& condition);

    const VirtualDisplay& display_;
    std::filesystem::path folder_;
    std::optional<Child> server_;  // Before the game, which it outlives.
    std::optional<Child> game_;
    std::string window_;
};

}  // namespace apsis::idle

// The running game on whichever platform exists: its scene, its start and its frame loop.
#pragma once

#include <cstdint>

#include "app/startup/preloader.h"
#include "app/tick_pacer.h"
#include "scene/scene.h"

namespace apsis {

class Application {
public:
    // The settings must have been loaded. Shows the splash; the rest of the start follows in frames.
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // One turn of the platform's loop: events, as many ticks as the clock says are due, and drawing. Gives
    // how many milliseconds may pass before the next is needed: none while anything listens to ticks or
    // waits to be drawn, else until the next timer.
    double frame();

    // The same in pieces, for a caller that owns the clock. An exception in either goes to the
    // uncaught-error path.
    void tick();
    void draw();

private:
    void poll();
    void advance();
    double restMs() const;

    Scene scene_;
    Preloader preloader_;
    TickPacer pacer_;
};

}  // namespace apsis

// The way to a screen, found by a headless run of the same game: a click and the picture that comes before
// it a step, for the real game to be led along.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/window.h"
#include "server/player_setup.h"
#include "support/driver/query.h"
#include "support/idle/sketch.h"

namespace apsis::idle {

inline constexpr const char* kPlayer = "pilot";
// After the last click, for the wipe and the tweens that a screen opens with.
inline constexpr std::chrono::seconds kSettle{3};

// A returning player, who has read the news and been asked to invite friends, so that nothing pops up.
server::PlayerSetup returningPlayer();

// The game's store of when it may next announce what comes round by the clock, such as a tournament's start
// that it tells of over the city in the ten minutes before: here as announced already, until long after
// any run, so that a screen looks the same at any time of day. A domain and its record as JSON.
inline constexpr const char* kAnnouncementsDomain = "timeutil";
inline constexpr const char* kAnnouncementsMade = R"({"totzann": 4102444800})";

struct Route {
    const char* name;
    bool is_first_visit;
    std::vector<Query> (*way)();
};

struct Step {
    Point click;  // In window pixels; none for the screen at the end of the way.
    Sketch before;
};

struct Way {
    std::vector<Step> steps;
    // The once-only pages that the headless player has been spared, for the real one to be spared too.
    std::string tutorials_read;
};

// In a process of its own, since there is one game a process.
Way findWay(const Route& screen, PixelSize window);

}  // namespace apsis::idle

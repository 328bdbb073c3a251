// A player who knows only what the screen shows: reads every page and talk to its end, and fights battles
// that nobody has staged.
#pragma once

#include <string>

#include "support/game_driver.h"

namespace apsis {

class Pilot {
public:
    explicit Pilot(GameDriver& game) : game_(game) {}

    // Closes pages, questions and the corporation choice by their own buttons until no more come, and gives
    // all that they said. A page that waits for a tap on some control of the room stays open.
    std::string readPages();
    // Takes the first choice each time, until the talk and those chained to it are over.
    void readTalk();
    // From the lookup until the results show.
    void fight();
    // From the city: the shop's largest pack of Swifts, for crystals, and the pages that follow.
    void buyCapsules();

    // The words of every page so far.
    const std::string& allRead() const { return all_read_; }

private:
    GameDriver& game_;
    std::string all_read_;
};

}  // namespace apsis

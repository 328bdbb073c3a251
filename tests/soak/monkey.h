// A player without a plan: taps, drags, keys, resizes and jumps of the clock, drawn from a seed. It favours
// the controls that it has tried least, which takes it all over the game.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "support/game_driver.h"

namespace apsis {

class Monkey {
public:
    // Create it once the game has started. From then on the pause menu cannot end the game.
    Monkey(GameDriver& game, std::uint64_t seed);

    void play(int inputs);
    // Goes on as a patient player would, until nothing holds the game. Gives what still does in the end.
    std::optional<std::string> workFree();

private:
    struct Control {
        std::string name;
        Point place;
    };

    static std::vector<Control> usableControls();
    static std::optional<std::string> obstacle();
    void act();
    Point anywhere();

    void tapControl();
    void tapAnyKindOfControl();
    void doubleTapControl();
    void tapAnywhere();
    void drag();
    void hover();
    void pressKey();
    void type();
    void turnWheel();
    void resize();
    void loseFocus();
    void jumpClock();

    GameDriver& game_;
    Random random_;
    std::map<std::string, int> tries_;
    Point last_tap_;
};

}  // namespace apsis

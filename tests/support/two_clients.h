// Two real clients against one server. A game fills its process, so the second runs in another, and the two
// take turns tick by tick: both are always at the same virtual time.
//
//     TwoClients players({.player = veteran()}, {.player = veteran({.name = "Борис"}), .uid = "boris"});
//     players.first().logIn();
//     players.second([](GameDriver& boris) { boris.logIn(); });
#pragma once

#include <memory>

#include "support/game_driver.h"

namespace apsis {

class TwoClients {
public:
    // It runs in the other process, so it can capture nothing, and its driver has no server.
    using Steps = void (*)(GameDriver&);

    // Before this process has a GameDriver. The server and the date are those of the first.
    TwoClients(GameOptions first, GameOptions second);
    ~TwoClients();

    // The second client idles while this one plays.
    GameDriver& first() { return first_; }
    // Plays the steps on the second client while the first idles. Their failures are the test's.
    void second(Steps steps);

    // Breaks the second client's sockets and refuses its connections, until it is connected again.
    void disconnectSecond();
    void reconnectSecond();

private:
    class Guest;

    std::shared_ptr<Guest> guest_;
    GameDriver first_;
};

}  // namespace apsis

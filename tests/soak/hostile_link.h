// Stands between the client and the local server, and spoils some of the answers and pushes: delays, drops
// or cuts them, or removes or retypes a field.
#pragma once

#include <cstdint>
#include <memory>

#include "support/game_driver.h"

namespace apsis {

class HostileLink {
public:
    // Create it before the client starts. It is harmless until it is given a rate.
    HostileLink(GameDriver& game, std::uint64_t seed);
    ~HostileLink();

    // The share of the messages that it spoils.
    void setRate(double rate);
    int spoiledCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    ListenerId frame_listener_;
};

}  // namespace apsis

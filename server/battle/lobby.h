// The queues: who waits, and when they get their battle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/battle/roster.h"

namespace apsis::server {

class Lobby {
public:
    using IsBusy = std::function<bool(const std::string& uid)>;

    // Whether the player has entered a round whose battle has yet to begin.
    bool admitsToTournament(World& world, const std::string& uid) const;
    // In place of the player's earlier ticket.
    void enter(Ticket ticket);
    void leave(const std::string& uid);

    // Takes the players of one battle that is due out of the queues. `is_fighting` keeps viewers from being
    // drawn out of a battle of their own.
    std::optional<Lineup> nextLineup(World& world, const IsBusy& is_fighting);

private:
    std::optional<Lineup> openLineup(World& world, const Ticket& first);
    std::optional<Lineup> duelLineup(World& world, const Ticket& first);
    std::optional<Lineup> tournamentLineup(World& world, const IsBusy& is_fighting);
    std::vector<Ticket> waitingIn(std::string_view queue) const;
    const Ticket* ticketOf(std::string_view uid) const;

    std::vector<Ticket> tickets_;     // Oldest first.
    std::int64_t started_round_ = 0;  // The start time of the last round that has had its call.
};

}  // namespace apsis::server

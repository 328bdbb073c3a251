// The tournament. Entries and stakes gather in a pool; at the start time the pool becomes the running round
// and a new one opens. The round is settled by its battle, or by lot when there has been none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apsis::server {

class World;
struct Player;

struct TournamentRound {
    std::int64_t start = 0;
    std::vector<std::string> entrants;  // Uids, as the viewers are.
    std::vector<std::string> viewers;
};

// The round that has yet to start, and the one that has started and is not settled.
TournamentRound comingTournament(World& world);
std::optional<TournamentRound> runningTournament(World& world);

void enterTournament(World& world, const Player& player);

// Says that the running round's battle is being fought, so that no lot decides it.
void holdTournament(World& world);
// Pays the prize and the stakes of the running round and posts the results. For a winner who has not
// entered, such as a bot, one of the simulated entrants is drawn.
void settleTournament(World& world, std::string_view winner_uid);

}  // namespace apsis::server

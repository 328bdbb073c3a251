// How many of the shared stores, ladders and warehouse clusters, one player may open. Anybody opens one by
// naming it, and a player who could name new ones without end would fill the database alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace apsis::server {

struct Call;

// The game names its stores in a few words: "locqueue_" and a queue, "bld" and a building.
inline constexpr std::size_t kMaxStoreNameLength = 64;
// A ladder for each battle queue and each building, the corporations' and the map's, with room to spare.
inline constexpr std::size_t kPlayerLadders = 64;
// The game itself opens no cluster.
inline constexpr std::size_t kPlayerClusters = 4;

// The store's name under `key`, refused when it is longer than the game's names.
std::string storeName(const Call& call, std::string_view key);

// Counts an empty store that the sender is about to fill as one of its own, and refuses it beyond the
// sender's share. A store the sender has opened before, and has seen emptied since, is not counted again.
void chargeOpening(Call& call, std::string_view kind, std::string_view name, std::size_t share);

}  // namespace apsis::server

// Run-time effects. An item's profile names one as "rt_effect": [name, turns].
#pragma once

#include <optional>
#include <string_view>

#include "server/battle/sim/fighter.h"

namespace apsis::server {

class Turn;

inline constexpr std::string_view kRepairBoost = "cb_repair";
inline constexpr std::string_view kReloadBoost = "cb_perez";
inline constexpr std::string_view kShieldBoost = "cb_shield";
inline constexpr std::string_view kPowerBoost = "cb_power";
// This one evades. Any other camouflage bursts in each turn.
inline constexpr std::string_view kGhostCamouflage = "camouf_ghost";

// Empty for an effect that the simulation does not know.
std::optional<Boost> readBoost(const Value& rt_effect, int artikul_id = 0);
// What a mechanic's battle-help set does.
std::optional<Boost> boostOfHelpSet(std::string_view set);

// At the beginning of a turn.
void startBoosts(Turn& turn);
// At its end. This is also when mechanics step in.
void ageBoosts(Turn& turn);

}  // namespace apsis::server

/*
 * Takes fighters out of a battle, credits kills and names the winner. Turn::play calls
 * dismissSurrendered before anything moves and settleLosses after all motion has ended; both
 * change a fighter's state through finish, which also writes the change for clients.
 */
#include "server/battle/sim/outcome.h"

#include <algorithm>

#include "server/battle/sim/turn.h"

namespace apsis::server {
namespace {

std::vector<Fighter*> stillFighting(Battle& battle) {
    std::vector<Fighter*> found;
    for (Fighter& fighter : battle.fighters) {
        if (fighter.isFighting()) found.push_back(&fighter);
    }
    return found;
}

void finish(Turn& turn, Fighter& fighter, FighterState state) {
    fighter.state = state;
    turn.note(Value::record({{"id", fighter.id}, {"state", static_cast<int>(state)}}));
}

void creditKill(Turn& turn, const Fighter& victim) {
    // An attack counts in its own turn and the next: when turn 7 is settled, one from turn 6 earns
    // the kill and one from turn 5 does not.
    if (!victim.attacker || victim.attacked_in_turn + 1 < turn.battle.turn) return;
    Fighter& killer = turn.battle.fighters[*victim.attacker];
    if (!killer.isFighting()) return;
    ++killer.kills;
    const Value change = turn.noteEffect(killer.id, "killer");
    change.set("kill_from", killer.id);
    change.set("kill_to", victim.id);
}

}  // namespace

void dismissSurrendered(Turn& turn) {
    for (Fighter* fighter : stillFighting(turn.battle)) {
        // Counted afresh for each fighter, so that when the last two both surrender, the second
        // stays and can win.
        const bool is_last = stillFighting(turn.battle).size() == 1;
        if (fighter->surrenders && !is_last) finish(turn, *fighter, FighterState::kSurrendered);
    }
}

bool settleLosses(Turn& turn) {
    std::vector<Fighter*> losers = stillFighting(turn.battle);
    const std::size_t count = losers.size();
    // When all go down together, the one who is least wrecked holds out.
    Fighter* best = std::ranges::max(losers, {}, &Fighter::health);
    std::erase_if(losers, [&](const Fighter* each) { return each == best || each->health > 0; });

    // Kills are credited before any state changes, so a killer that goes down in the same turn
    // still gets its kill.
    for (const Fighter* loser : losers) creditKill(turn, *loser);
    for (Fighter* loser : losers) finish(turn, *loser, FighterState::kLost);
    if (count - losers.size() == 1) finish(turn, *best, FighterState::kWon);
    return !losers.empty();
}

Value loserIds(const Battle& battle) {
    const Value ids = Value::list();
    for (const Fighter& fighter : battle.fighters) {
        if (!fighter.isFighting() && fighter.state != FighterState::kWon) ids.push(fighter.id);
    }
    return ids;
}

}  // namespace apsis::server

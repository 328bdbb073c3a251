// A capsule in a battle, whoever flies it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "server/battle/sim/field.h"
#include "server/battle/sim/weapons.h"

namespace apsis::server {

// The protocol's states of a participant.
enum class FighterState { kFighting = 3, kSurrendered = 10, kLost = 11, kWon = 12 };

inline constexpr int kUnlimited = -1;
inline constexpr int kMaxFortification = 5;

// A run-time effect. Those that act at once last for the turn, so that their badge is seen.
struct Boost {
    std::string name;
    int turns = 1;
    int artikul_id = 0;  // Of the item that has given it, if any.
};

// How a bot plays.
struct Pilot {
    // At 0 it stands still and shoots wide; at 1 it hits whatever does not move.
    double skill = 0.5;
    // Moves to make in the first turns instead of thinking. An empty weapon is a turn of doing nothing.
    std::vector<Move> plan = {};
};

struct Fighter {
    struct Magazine {
        int left = 0;
        int initial = 0;
        int reload_turns = 0;  // Before it may fire again.
    };

    // `abilities` is a record like a capsule's "ability" in the catalogue.
    Fighter(std::string name, const Value& abilities);

    bool isFighting() const { return state == FighterState::kFighting; }
    bool canBeHit() const { return isFighting() && health > 0; }
    bool hasAmmunition(std::string_view weapon) const;
    // What the client's weapon panel lets its player choose: a weapon with ammunition that is not reloading,
    // the fortification only below its top, and in the first lesson the pistol alone.
    bool canFire(std::string_view weapon) const;
    // At a turn's end, as the client counts: each weapon is a turn nearer to being loaded, and the one just
    // fired starts reloading, also after a boost that has loaded everything.
    void advanceReloading();
    bool has(std::string_view boost) const;
    // The protocol's "abils_obj".
    Value abilities() const;

    std::string id;
    // Fields of the player record that the simulation only passes on.
    Value card = Value::record();
    int side = 0;
    // Decides the moves that nobody else has made.
    std::optional<Pilot> pilot;
    // In the first lesson, whose client offers no other weapon.
    bool pistol_only = false;
    // What the mechanic does, once, when the capsule is in trouble.
    std::optional<Boost> emergency_help;

    int max_health;
    int health;  // May fall below 0 within a turn.
    // In percent: a critical hit, evasion, a shot that costs no ammunition, lightness in a jump.
    int krit, uvor, perez, jnitro;
    std::map<std::string, Magazine, std::less<>> magazines;
    std::vector<Boost> boosts;
    int fortification = 0;

    Body body;
    double rot = 0;
    FighterState state = FighterState::kFighting;
    int kills = 0;
    // An index among the battle's fighters; it gets the kill, also for a fall in the following turn.
    std::optional<int> attacker;
    int attacked_in_turn = 0;

    // Asked for since the last turn.
    std::optional<Move> move;
    // In the turn that is being played.
    std::string fired;
    std::vector<Boost> pending_boosts;
    std::string pending_id;
    bool surrenders = false;
};

}  // namespace apsis::server

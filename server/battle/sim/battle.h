// A battle's simulation. It knows no clock, socket or account: moves go in, lists of changes come out, and
// the same setup with the same moves gives the same changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/value.h"
#include "server/battle/sim/field.h"
#include "server/battle/sim/fighter.h"

namespace apsis::server {

// Nearer than this to another participant, a client allows only the jump. Items are gathered from as far,
// so that they never cause it.
inline constexpr double kContactDistance = 54;

// Hovers until it is gathered or destroyed.
struct Item {
    std::string id;
    std::string reference;
    // Blasts only push it, and the winner gets it if nobody has gathered it.
    bool is_crystal = false;
    Body body;
};

struct BattleSetup {
    // The editor's list of blocks.
    Value blocks;
    // Item references, for as many of the field's places as there are.
    std::vector<std::string> bonuses = {};
    std::vector<std::string> crystals = {};
    std::vector<Fighter> fighters;
    // Otherwise fighters and items take the field's places from left to right.
    bool random_places = true;
    std::uint64_t seed = 1;
    // From this turn on everybody loses health, more each time.
    int turn_limit = 15;
};

struct TurnReport {
    Value changes;
    int duration_ms = 0;
};

struct Battle {
    explicit Battle(BattleSetup setup);

    // All of the definition that does not concern time or identity.
    Value definition() const;
    // Carries out what the fighters have asked for. The battle must not be over.
    TurnReport playTurn();

    const Fighter* winner() const;
    bool isOver() const { return winner() != nullptr; }

    Random random;
    Field field;
    std::vector<Fighter> fighters;
    std::vector<Item> items;
    int turn_limit;
    int turn = 0;
};

}  // namespace apsis::server

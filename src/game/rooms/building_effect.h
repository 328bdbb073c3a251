// What a paid action does to the corporations' scores. The points are drawn from a seed that holds for ten
// minutes, so opening the dialog again shows the same offer; and they grow while the player's side is behind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/rooms/building_scores.h"

namespace apsis {

struct BuildingEffect {
    struct Change {
        int corporation = 0;
        int points = 0;
    };

    // The player's corporation, the next one, and the one after that.
    std::array<Change, Corporations::kCorporationCount> changes;
    std::vector<std::string> on_blds;

    // `val`, `sval` (with its sign), `val_c` and `val_corp`, and the like for "_o1" and "_o2".
    Value textParams() const;
};

// `action` is a record of the game parameter "_sworld_actions". One without `effects` changes no building.
BuildingEffect drawBuildingEffect(const Value& building, const Value& action, const BuildingState& state,
                                  const TUser* user);

// Null for an unknown id.
Value findBuildingAction(const std::string& id);

// "+3", "0", "-2".
std::string signedPoints(int points);

}  // namespace apsis

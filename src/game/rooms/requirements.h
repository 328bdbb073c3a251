// Lists of what a player must own: [catalogue id, count] pairs. A positive count is a material, and a
// negative one a building. Part of `MstrsRoom`.
#pragma once

#include <vector>

#include "data/user.h"

namespace apsis {

struct Requirement {
    TArtikul* artk = nullptr;  // Null when the catalogue lacks the id.
    int count = 0;             // Without its sign.
};

struct RequirementStatus {
    bool valid = true;
    std::vector<Requirement> list;
    std::vector<Requirement> oklist;
    std::vector<Requirement> oklist_materials;
    std::vector<Requirement> faillist_materials;
    std::vector<Requirement> faillist_buildings;
};

class Requirements {
public:
    // A null `user` is the current player.
    static RequirementStatus getRequirementListStatus(const Value& req_pairs, const TUser* user = nullptr);
};

}  // namespace apsis

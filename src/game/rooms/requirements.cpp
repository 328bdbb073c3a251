/*
 * Splits [id, count] pairs by whether the player owns enough of each, in one pass that keeps the
 * input order and clears `valid` at the first shortfall.
 */
#include "game/rooms/requirements.h"

#include <cstdlib>

#include "data/game_db.h"

namespace apsis {

RequirementStatus Requirements::getRequirementListStatus(const Value& req_pairs, const TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    RequirementStatus status;
    for (const Value& pair : req_pairs.items()) {
        const int id = pair[0].toInt();
        const int count = pair[1].toInt();
        const Requirement entry = {TArtikul::getArtikulById(id), std::abs(count)};
        status.list.push_back(entry);
        // With [12, -2] and one owned, 1 < 2 sends the entry to `faillist_buildings`.
        if (user->getArtfCountByArtkId(id) < entry.count) {
            status.valid = false;
            (count > 0 ? status.faillist_materials : status.faillist_buildings).push_back(entry);
        } else {
            status.oklist.push_back(entry);
            if (count > 0) status.oklist_materials.push_back(entry);
        }
    }
    return status;
}

}  // namespace apsis

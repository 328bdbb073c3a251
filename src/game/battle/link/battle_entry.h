// What a player brings to a battle, as "rt_init", "rt_join" and "rt_drop" tell the server.
#pragma once

#include <string>

#include "data/game_db.h"

namespace apsis {

class BattleEntry {
public:
    // The capsule may be null.
    BattleEntry(TUser& user, const TArtikul* capsule);

    // "client_meta": how the other players' clients show this one.
    std::string card() const;
    // "abils": what the camouflage, the mechanic and the extra weapon add to the capsule.
    std::string abilities() const;
    // The owned mechanic or the default one; null when the catalogue has neither.
    const TArtikul* mechanic() const { return mechanic_; }

private:
    int skillBonus(const std::string& skill) const;

    TUser& user_;
    const TArtikul* capsule_;
    const Value effects_;
    const Ref<TArtifact> owned_mechanic_;
    const TArtikul* mechanic_;
    const TArtikul* camouflage_ = nullptr;
    const TArtikul* extra_weapon_ = nullptr;
};

}  // namespace apsis

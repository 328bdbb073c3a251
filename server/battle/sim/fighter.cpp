/*
 * Sets up a capsule from its ability record, keeps track of its magazines and writes the record
 * back for the protocol. A weapon without shots at the start gets no magazine; in the others
 * `left` is a count, or -1 for unlimited, which is why ammunition is tested against exactly 0.
 */
#include "server/battle/sim/fighter.h"

#include <algorithm>
#include <utility>

namespace apsis::server {
namespace {

constexpr int kDefaultHealth = 100;

}  // namespace

// `health` is copied from `max_health`, which must therefore stay declared before it.
Fighter::Fighter(std::string name, const Value& abilities)
    : id(std::move(name)),
      max_health(std::max(1, abilities["health"].intOr(kDefaultHealth))),
      health(max_health),
      krit(abilities["krit"].intOr(0)),
      uvor(abilities["uvor"].intOr(0)),
      perez(abilities["perez"].intOr(0)),
      jnitro(abilities["jnitro"].intOr(0)) {
    for (const Weapon& weapon : installableWeapons()) {
        const bool is_basic = weapon.name == kPistol || weapon.name == kJumper;
        // Any negative count means unlimited, so -5 becomes -1.
        const int shots = is_basic ? kUnlimited : std::max(kUnlimited, abilities[weapon.name].intOr(0));
        if (shots != 0) magazines.emplace(weapon.name, Magazine{shots, shots});
    }
}

bool Fighter::hasAmmunition(std::string_view weapon) const {
    const auto found = magazines.find(weapon);
    return found != magazines.end() && found->second.left != 0;
}

bool Fighter::canFire(std::string_view weapon) const {
    if ((pistol_only && weapon != kPistol) || (weapon == kFortify && fortification >= kMaxFortification))
        return false;
    const auto found = magazines.find(weapon);
    // `hasAmmunition` has to come first: it rules out a missing magazine before `found` is used.
    return hasAmmunition(weapon) && found->second.reload_turns == 0;
}

void Fighter::advanceReloading() {
    // The countdown comes before the fired weapon is set, so that one keeps its full wait: with a
    // `reload_turns` of 2 it is blocked for the next two turns. Emptying `fired` keeps the wait
    // from starting again a turn later.
    for (auto& [name, magazine] : magazines) magazine.reload_turns = std::max(0, magazine.reload_turns - 1);
    if (const auto found = magazines.find(std::exchange(fired, {})); found != magazines.end())
        found->second.reload_turns = findWeapon(found->first)->reload_turns;
}

bool Fighter::has(std::string_view boost) const {
    return std::ranges::find(boosts, boost, &Boost::name) != boosts.end();
}

Value Fighter::abilities() const {
    const Value record = Value::record({
        {"health", std::max(0, health)},
        {"ini_health", max_health},
        {"playside", side},
        {"fortify_idx", fortification},
    });
    for (const auto& [name, percent] :
         {std::pair{"krit", krit}, {"uvor", uvor}, {"perez", perez}, {"jnitro", jnitro}}) {
        if (percent > 0) record.set(name, percent);
    }
    for (const auto& [name, magazine] : magazines) {
        record.set(name, magazine.left);
        record.set("ini_" + name, magazine.initial);
    }
    for (const Boost& boost : boosts) record.set("turns_" + boost.name, boost.turns);
    return record;
}

}  // namespace apsis::server

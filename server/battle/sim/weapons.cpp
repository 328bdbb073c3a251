/*
 * Holds the weapon tables and turns them into lookups, client records and limited moves. Weapons a
 * capsule can carry stand apart from those that exist only as fragments, so installableWeapons
 * never offers a fragment, while findWeapon and weaponRecords cover both tables. Entries name only
 * what differs from the defaults in Weapon, in the order of its fields, as designated initializers
 * require.
 */
#include "server/battle/sim/weapons.h"

#include <algorithm>

#include "base/number.h"

namespace apsis::server {
namespace {

using enum Weapon::Split;

// clang-format off
constexpr Weapon kInstallable[] = {
    {.name = kJumper, .forcemul = 200},
    {.name = kFortify, .forcemul = 50},
    {.name = kPistol, .damage = 25},
    {.name = "bumper", .bounces = 3, .bounce_gain = 0.25, .damage = 30, .knock = 90, .reload_turns = 1},
    {.name = "shotgun", .count = 3, .damage = 16, .forcemul = 330, .reload_turns = 1, .spread = 0.06},
    {.name = "shrapnel", .count = 5, .damage = 14, .knock = 40, .reload_turns = 1, .spread = 0.09},
    {.name = "pulemt", .count = 6, .damage = 8, .forcemul = 340, .interval_ms = 110, .knock = 0,
     .reload_turns = 1, .spread = 0.012},
    {.name = "granat", .blast = 65, .damage = 42, .forcemul = 280, .knock = 170, .reload_turns = 1},
    {.name = "granatb", .blast = 50, .damage = 30, .forcemul = 280, .fragment = "granatb_2", .fragments = 4,
     .knock = 90, .reload_turns = 2, .split = kAtEnd},
    {.name = "bumperb", .bounces = 2, .damage = 38, .fragment = "bumperb_2", .fragments = 2,
     .reload_turns = 1, .split = kAtBounce},
    {.name = "fractdn", .damage = 20, .fragment = "shrapnel", .fragments = 4, .reload_turns = 1,
     .split = kAboveEnemy},
    {.name = "fractup", .damage = 26, .fragment = "shotgun", .fragments = 5, .reload_turns = 1,
     .split = kAtEnd},
    {.name = "zemledir", .count = 2, .damage = 19, .drill = 260, .interval_ms = 150, .knock = 0,
     .reload_turns = 1},
    {.name = "setka", .damage = 34, .falls = false, .forcemul = 240, .knock = -210, .reload_turns = 2,
     .strips_fortification = true},
    {.name = "bouncer", .blast = 95, .bounces = 2, .damage = 55, .forcemul = 260, .knock = 230,
     .reload_turns = 2},
};

// Fragments can split again: one bumperb breaks into two bumperb_2, and each of those into two
// bumperb_3, which name no fragment and so end the chain. A new chain must end too, and each name
// in it must be found by findWeapon.
constexpr Weapon kFragments[] = {
    {.name = "granatb_2", .blast = 40, .damage = 13, .knock = 50},
    {.name = "bumperb_2", .bounces = 1, .damage = 18, .fragment = "bumperb_3", .fragments = 2,
     .split = kAtBounce},
    {.name = "bumperb_3", .damage = 10, .knock = 30},
};
// clang-format on

const Weapon* findIn(std::span<const Weapon> weapons, std::string_view name) {
    const auto found = std::ranges::find(weapons, name, &Weapon::name);
    return found == weapons.end() ? nullptr : &*found;
}

// The last four are for the weapon's hint.
Value recordOf(const Weapon& weapon) {
    return Value::record({
        {"reload_t", weapon.reload_turns},
        {"forcemul", weapon.forcemul},
        {"gscale_b", weapon.falls ? 1 : 0},
        {"lifetime", Value::list({0, kBulletLifetimeMs})},
        {"damage", weapon.damage},
        {"count", std::max(weapon.count, weapon.fragments)},
        {"bounces", weapon.bounces},
        {"blast", weapon.blast},
    });
}

}  // namespace

Move Move::limited() const {
    return {weapon, std::isfinite(rot) ? std::clamp(rot, -kDeepestAim, kPi + kDeepestAim) : kPi / 2,
            std::isfinite(force) ? std::clamp(force, kLeastForce, 1.0) : 1};
}

std::span<const Weapon> installableWeapons() {
    return kInstallable;
}

const Weapon* findWeapon(std::string_view name) {
    const Weapon* weapon = findIn(kInstallable, name);
    // Some weapons split into others that can also be carried, such as fractdn into shrapnel, so a
    // fragment's name may be found in either table.
    return weapon ? weapon : findIn(kFragments, name);
}

Value weaponRecords() {
    const Value records = Value::record();
    for (const Weapon& weapon : kInstallable) records.set(weapon.name, recordOf(weapon));
    // Records are keyed by name, so a name used in both tables would leave only the fragment's
    // record.
    for (const Weapon& weapon : kFragments) records.set(weapon.name, recordOf(weapon));
    return records;
}

}  // namespace apsis::server

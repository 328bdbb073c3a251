/*
 * Sets up a battle's starting state, describes it to clients and hands each turn to a Turn.
 * Fighters are placed first, then crystals and bonuses on the places that the fighters leave free.
 * Random placing draws from the battle's own generator, so the order of these steps decides what a
 * seed produces.
 */
#include "server/battle/sim/battle.h"

#include <algorithm>

#include "base/number.h"
#include "server/battle/sim/turn.h"

namespace apsis::server {
namespace {

constexpr double kCrystalRadius = 17;
constexpr double kBonusRadius = 13;
constexpr double kFirstElevation = kPi / 4;

// Taken evenly from all of the field's width.
std::vector<Point> spreadOut(const std::vector<Point>& spawns, int count) {
    const int last = static_cast<int>(spawns.size()) - 1;
    std::vector<Point> chosen;
    // With 10 spawns and 4 fighters the indices are 0, 3, 6 and 9, so both ends are used. The max
    // keeps a lone fighter from dividing by zero. With more fighters than spawns, some indices
    // repeat.
    for (int i = 0; i < count; ++i)
        chosen.push_back(spawns[toInt(std::round(1.0 * i * last / std::max(1, count - 1)))]);
    return chosen;
}

void placeFighters(Battle& battle, bool at_random) {
    const Field& field = battle.field;
    // A copy, since shuffling must not disturb the field's own order.
    std::vector<Point> spawns = field.spawns;
    if (at_random) {
        // Spreading comes before shuffling: chance decides who stands where, but the fighters
        // remain spread over the width.
        spawns = spreadOut(spawns, static_cast<int>(battle.fighters.size()));
        battle.random.shuffle(spawns);
    }
    for (std::size_t i = 0; Fighter & fighter : battle.fighters) {
        // The remainder lets fighters share spawns when there are too few.
        fighter.body = field.settled({.at = spawns[i++ % spawns.size()]});
        // Everybody starts out facing the middle: 45 degrees on the left half, 135 on the right.
        const bool faces_right = fighter.body.at.x < (field.left + field.right) / 2;
        fighter.rot = faces_right ? kFirstElevation : kPi - kFirstElevation;
    }
}

void placeItems(Battle& battle, const std::vector<std::string>& references, bool are_crystals,
                bool at_random) {
    std::vector<Point> places = are_crystals ? battle.field.crystal_places : battle.field.bonus_places;
    // Needs the fighters' settled positions. A place at exactly the contact distance is dropped as
    // well.
    std::erase_if(places, [&](Point place) {
        const auto is_near = [&](const Fighter& each) {
            return distance(each.body.at, place) <= kContactDistance;
        };
        return std::ranges::any_of(battle.fighters, is_near);
    });
    if (at_random) battle.random.shuffle(places);
    // Whichever runs out first ends it: five references for three places make three items.
    for (std::size_t i = 0; i < std::min(places.size(), references.size()); ++i) {
        // Numbered across both calls, so ids stay unique: after two crystals the first bonus is
        // "item3".
        const std::string id = "item" + std::to_string(battle.items.size() + 1);
        battle.items.push_back({id, references[i], are_crystals, {.at = places[i], .resting = true}});
    }
}

// `record` is passed by value but still shares its data with the caller's, so hand over only a
// record that may be changed.
Value placed(Value record, Point at) {
    record.set("phys_x", rounded(at.x));
    record.set("phys_y", rounded(at.y));
    return record;
}

Value recordOf(const Item& item) {
    return placed(Value::record({{"id", item.id},
                                 {"body_type", 0},
                                 {"phys_rad", item.is_crystal ? kCrystalRadius : kBonusRadius},
                                 {"bonus_item", item.reference},
                                 {"player_gather", item.is_crystal ? 0 : 1}}),
                  item.body.at);
}

Value recordOf(const Current& current) {
    return placed(Value::record({{"body_type", static_cast<int>(current.kind)},
                                 {"phys_rot", current.angle},
                                 {"phys_dx", current.radius},
                                 {"phys_dy", current.radius}}),
                  current.centre);
}

Value recordOf(const Fighter& fighter) {
    // A deep copy, or the position, state and boosts written below would stay in the fighter's
    // card.
    const Value record = placed(fighter.card.deepCopy(), fighter.body.at);
    record.set("id", fighter.id);
    record.set("state", static_cast<int>(fighter.state));
    record.set("phys_rot", fighter.rot);
    record.set("phys_force", 1);
    record.set("phys_weapon", kPistol);
    record.set("abils_obj", fighter.abilities());
    const Value boosts = record.ensureRecord("rt_edata_obj");
    for (const Boost& boost : fighter.boosts) boosts.set(boost.name, boost.turns);
    return record;
}

}  // namespace

// Members are initialised in the order of their declaration, so `random` has to stay ahead of
// `field`, which is given it.
Battle::Battle(BattleSetup setup)
    : random(setup.seed),
      field(setup.blocks, random),
      fighters(std::move(setup.fighters)),
      turn_limit(setup.turn_limit) {
    placeFighters(*this, setup.random_places);
    placeItems(*this, setup.crystals, true, setup.random_places);
    placeItems(*this, setup.bonuses, false, setup.random_places);
}

Value Battle::definition() const {
    const Value actors = Value::list();
    for (const Item& item : items) actors.push(recordOf(item));
    for (const Current& current : field.currents) actors.push(recordOf(current));
    const Value players = Value::list();
    for (const Fighter& fighter : fighters) players.push(recordOf(fighter));

    const Value physics = Value::record({{"gravity", kDeclaredGravity}});
    return Value::record({
        {"defins_obj", Value::record({{"phys", physics}, {"weapons", weaponRecords()}})},
        {"field_obj", field.field_obj},
        {"decor_obj", field.decor_obj},
        {"actors_obj", actors},
        {"players_info_obj", players},
    });
}

TurnReport Battle::playTurn() {
    return Turn(*this).play();
}

// Points into `fighters`, so it holds only while that vector is not resized. A fighter in the
// state kWon is the only sign that the battle is over.
const Fighter* Battle::winner() const {
    const auto found = std::ranges::find(fighters, FighterState::kWon, &Fighter::state);
    return found == fighters.end() ? nullptr : &*found;
}

}  // namespace apsis::server

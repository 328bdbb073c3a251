/*
 * Carries a boost through its life. It is read from an item's effect or a help set, waits among
 * the fighter's pending boosts, starts at the beginning of a turn, loses one turn at each end and
 * is removed at zero. Starts and ends are both noted in the turn's changes. Only fighters who can
 * be hit take part in either step.
 */
#include "server/battle/sim/boosts.h"

#include <algorithm>

#include "server/battle/sim/turn.h"

namespace apsis::server {
namespace {

constexpr int kUsualTurns = 3;
constexpr int kMostTurns = 10;
constexpr int kRepairedHealth = 35;
constexpr double kEmergencyHealth = 0.4;
constexpr Weapon kCamouflageBurst = {.name = "kamuh_burst", .blast = 85, .damage = 24, .knock = 160};

struct HelpSet {
    std::string_view name;
    std::string_view boost;
    int turns;
};
// Searched by `name` for help sets and by `boost` for item effects, so both columns must stay
// unique.
constexpr HelpSet kHelpSets[] = {
    {"repair", kRepairBoost, 1},
    {"shield", kShieldBoost, kUsualTurns},
    {"power", kPowerBoost, kUsualTurns},
    {"reload", kReloadBoost, 1},
};

bool isCamouflage(std::string_view name) {
    return name.starts_with("camouf_");
}

Value noteBoost(Turn& turn, const Fighter& fighter, const Boost& boost, std::string_view effect) {
    const Value change = turn.noteEffect(fighter, effect);
    change.set("eff_rte", boost.name);
    if (boost.artikul_id != 0) change.set("eff_rte_id", boost.artikul_id);
    return change;
}

void reload(Fighter& fighter) {
    for (auto& [name, magazine] : fighter.magazines) {
        // Every weapon is ready again, and one shot comes back where some are missing: 1 of 3
        // becomes 2, while 3 of 3 stays.
        magazine.reload_turns = 0;
        if (magazine.left < magazine.initial) ++magazine.left;
    }
}

void start(Turn& turn, Fighter& fighter, const Boost& boost) {
    // A boost of the same name is replaced and not prolonged: 2 turns left and a new 3 make 3.
    std::erase_if(fighter.boosts, [&](const Boost& running) { return running.name == boost.name; });
    fighter.boosts.push_back(boost);
    if (boost.name == kRepairBoost)
        fighter.health = std::min(fighter.max_health, fighter.health + kRepairedHealth);
    if (boost.name == kReloadBoost) reload(fighter);
    noteBoost(turn, fighter, boost, "boost_on");
}

bool bursts(const Boost& boost) {
    return isCamouflage(boost.name) && boost.name != kGhostCamouflage;
}

}  // namespace

std::optional<Boost> readBoost(const Value& rt_effect, int artikul_id) {
    const std::string name = rt_effect[0].text();
    const auto set = std::ranges::find(kHelpSets, name, &HelpSet::boost);
    if (set == std::end(kHelpSets) && !isCamouflage(name)) return std::nullopt;
    // For a camouflage `set` is the table's end, so the name has to be tested before `set->turns`
    // is read.
    const int turns = rt_effect[1].intOr(isCamouflage(name) ? kUsualTurns : set->turns);
    // At least 1, because ageBoosts counts down before it compares with zero: a boost of 0 turns
    // would go to -1 and never end.
    return Boost{name, std::clamp(turns, 1, kMostTurns), artikul_id};
}

std::optional<Boost> boostOfHelpSet(std::string_view name) {
    const auto set = std::ranges::find(kHelpSets, name, &HelpSet::name);
    if (set == std::end(kHelpSets)) return std::nullopt;
    return Boost{std::string(set->boost), set->turns};
}

void startBoosts(Turn& turn) {
    for (Fighter& fighter : turn.battle.fighters) {
        // Emptied before the check, so that requests of a fighter who cannot be hit do not linger.
        const std::vector<Boost> asked = std::exchange(fighter.pending_boosts, {});
        if (!fighter.canBeHit()) continue;
        for (const Boost& boost : asked) start(turn, fighter, boost);
        // One burst per fighter and turn, however many camouflages are running.
        if (std::ranges::any_of(fighter.boosts, bursts)) turn.bullets.burst(fighter, kCamouflageBurst);
    }
}

void ageBoosts(Turn& turn) {
    for (Fighter& fighter : turn.battle.fighters) {
        if (!fighter.canBeHit()) continue;
        std::vector<Boost> ended;
        for (Boost& boost : fighter.boosts) {
            // Copied, since the erasing below moves the originals. A boost of 1 turn begun by
            // startBoosts ends here in the same turn.
            if (--boost.turns == 0) ended.push_back(boost);
        }
        std::erase_if(fighter.boosts, [](const Boost& boost) { return boost.turns == 0; });
        for (const Boost& boost : ended) noteBoost(turn, fighter, boost, "boost_off");

        // After the countdown, so the help does not lose a turn at once: a repair of 1 turn is
        // still listed until the end of the next turn. With 120 health at most, it comes at 48 or
        // less. The exchange makes it happen only once.
        if (fighter.emergency_help && fighter.health <= kEmergencyHealth * fighter.max_health) {
            start(turn, fighter, *std::exchange(fighter.emergency_help, {}));
        }
    }
}

}  // namespace apsis::server

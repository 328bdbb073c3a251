/*
 * Works out how many points an action brings each corporation, and on which buildings. The draw is
 * repeatable: it is computed from the clock, the player, the building and the action, and nothing
 * is stored. drawBuildingEffect draws the raw points, raises them if the player's corporation does
 * not hold the building, and then picks the buildings. The dialog shows the result through
 * textParams, and the room later books that same result.
 */
#include "game/rooms/building_effect.h"

#include <algorithm>

#include "base/number.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr int kSeedSeconds = 600;
// The shifts set the three draws apart; with one seed, both rivals would get the same points.
constexpr int kOwnSeedShift = 3;
constexpr int kNextSeedShift = 11;
constexpr int kLastSeedShift = 7;
// Of the multiplier's raise, the share that also hits the rival who is not leading.
constexpr double kBystanderShare = 0.5;

// In 32 bits, where the least number has no absolute value and stays as it is.
int draw(std::int64_t seed, const Value& effects) {
    // The two bounds may come in either order, and both can be drawn. Bounds 10 and 5 with seed 20
    // give 5 + 20 % 6 = 7.
    const std::int64_t least = std::min(effects[1].toInt(), effects[2].toInt());
    const std::int64_t most = std::max(effects[1].toInt(), effects[2].toInt());
    const auto magnitude = static_cast<std::int32_t>(std::abs(std::int64_t{static_cast<std::int32_t>(seed)}));
    return static_cast<int>(least + magnitude % (most - least + 1));
}

double catchUpMultiplier(const BuildingState& state, int corporation) {
    const Value pumps = GameDBv3::getUserGameParam(nullptr, "_sworld_actions_pumps");
    double multiplier = 1;
    for (const char* key : {"pump1", "pump2", "pump3", "pump4"}) {
        // The last threshold reached wins, so they have to rise from pump1 to pump4. With 100 and
        // 300 in the first two, a difference of 350 takes the second one's factor. A missing
        // threshold counts as infinite and is not reached.
        if (state.corp_diff >= pumps[key][0].numberOr(kInfinity)) multiplier = pumps[key][1].numberOr(1);
    }
    return multiplier + (state.corp_loose == corporation ? pumps["looser_pump_add"].numberOr(0) : 0);
}

// With a multiplier of 2, own points of 10 become 20, the leading rival's -10 becomes -20, and the
// other's -10 becomes -15, as its factor is 1 + 1 * 0.5.
void raisePoints(BuildingEffect& effect, double multiplier, int leader) {
    const auto scale = [](BuildingEffect::Change& change, double factor) {
        change.points = toInt(factor * change.points);
    };
    scale(effect.changes[0], multiplier);
    // A player outside the corporations has no rival to hold back when the third one leads.
    if (leader != effect.changes[1].corporation && leader != effect.changes[2].corporation) return;
    for (BuildingEffect::Change* rival : {&effect.changes[1], &effect.changes[2]}) {
        scale(*rival, rival->corporation == leader ? multiplier : 1 + (multiplier - 1) * kBystanderShare);
    }
}

}  // namespace

Value BuildingEffect::textParams() const {
    // The rows follow the order of `changes`: the player's corporation, then the two rivals.
    constexpr std::array<std::array<const char*, 4>, 3> kNames = {
        {{"val", "sval", "val_c", "val_corp"},
         {"val_o1", "sval_o1", "val_o1c", "val_o1corp"},
         {"val_o2", "sval_o2", "val_o2c", "val_o2corp"}}};
    const Value params = Value::record({{"on_blds", Value::listOf(on_blds)}});
    for (std::size_t i = 0; i < changes.size(); ++i) {
        params.set(kNames[i][0], changes[i].points);
        params.set(kNames[i][1], signedPoints(changes[i].points));
        params.set(kNames[i][2], changes[i].corporation);
        params.set(kNames[i][3], std::to_string(changes[i].corporation));
    }
    return params;
}

BuildingEffect drawBuildingEffect(const Value& building, const Value& action, const BuildingState& state,
                                  const TUser* user) {
    const Value effects = action["effects"];
    if (effects.empty()) return {};

    const std::string id = BuildingScores::idOf(building);
    const int own = BuildingScores::corporationOf(user);
    BuildingEffect effect;
    constexpr int kCount = Corporations::kCorporationCount;
    // The rivals follow in a ring: 2 is followed by 3 and 1. A player without a corporation has 0
    // and gets 1 and 2.
    effect.changes = {{{own}, {1 + own % kCount}, {1 + (own + 1) % kCount}}};

    // Opening the dialog again within the same ten minutes gives the same numbers as long as
    // `stat_crc` holds, so closing it does not buy a new draw.
    const std::int64_t seed = zunTimeUtil::getTimestampSec() / kSeedSeconds +
                              Core::getCurrentUser()->stat_crc +
                              zunNumberUtil::crc16(id + action["_id"].textOr());
    // The start of the kind says whose points change and its end says where, so "add_own_nears"
    // adds own points on the neighbours.
    const std::string kind = effects[0].textOr();
    if (kind.starts_with("add_own")) {
        effect.changes[0].points = draw(seed + kOwnSeedShift, effects);
    } else if (kind.starts_with("add_others")) {
        effect.changes[1].points = draw(seed + kNextSeedShift, effects);
        effect.changes[2].points = draw(seed + kLastSeedShift, effects);
    }

    if (state.corp_win != own) {
        const double multiplier = catchUpMultiplier(state, own);
        raisePoints(effect, multiplier, state.corp_win);
        zunMixins::WARN("getBldEffect: " + id + " valmul=" + numberToText(multiplier), effect.textParams());
    }

    // Without a list of neighbours the effect falls back to the building itself.
    if (kind.ends_with("_nears") && building["nears_bld"].isList()) {
        for (const Value& neighbour : building["nears_bld"].items())
            effect.on_blds.push_back(neighbour.textOr());
    } else {
        effect.on_blds = {id};
    }
    return effect;
}

Value findBuildingAction(const std::string& id) {
    for (const Value& action : GameDBv3::getUserGameParamA(nullptr, "_sworld_actions").items()) {
        if (action["_id"].textOr() == id) return action;
    }
    // An unknown id gives a nil value, which callers have to test for.
    return nullptr;
}

std::string signedPoints(int points) {
    return (points > 0 ? "+" : "") + std::to_string(points);
}

}  // namespace apsis

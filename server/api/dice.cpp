// The dice contest between a virus's victim and its author.
#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "data/item_reference.h"
#include "server/api/goods.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kMaxSideLength = 256;
constexpr double kPercent = 100;
constexpr int kNoContest = -1;
// The game's parameter "hacker_target_probs" holds the chance of a cure as a fraction at this position, and
// the game rolls no more than kMostPercentRolled of it.
constexpr int kCureChance = 1;
constexpr double kMostPercentRolled = 95;

// A side is "uid,its prize if the left side wins,its prize if the right one does".
enum Field { kUid, kIfLeftWins, kIfRightWins, kFields };

std::vector<std::string> readSide(const Call& call, std::string_view key) {
    std::vector<std::string> side = split(call.text(key, kMaxSideLength), ",");
    require(side.size() == kFields, ErrorCode::kMalformed, "bad side");
    for (const Field prize : {kIfLeftWins, kIfRightWins}) {
        const bool is_prize = ItemReference::split(side[prize]).profile_id.starts_with("apply_bugwin");
        const bool is_hackers = side[prize].starts_with(call.world.config["hacker_artk_id"].toText() + "|");
        require(side[prize].empty() || (is_prize && is_hackers), ErrorCode::kForbidden,
                "not a prize of the contest");
    }
    return side;
}

// The client rolls the chance that the game's rules give: it may ask for less, never for more.
double chanceOf(const Call& call) {
    const double rule =
        std::min<double>(kMostPercentRolled,
                         toInt(call.world.config["hacker_target_probs"][kCureChance].numberOr(0) * kPercent));
    return std::clamp(call.number("prob"), 0.0, rule) / kPercent;
}

Value throwDice(Call& call) {
    World& world = call.world;
    const std::vector<std::string> left = readSide(call, "player_left");
    const std::vector<std::string> right = readSide(call, "player_right");
    require(left[kUid] == call.player.uid, ErrorCode::kForbidden, "the caller is the left side");
    if (!world.players.find(right[kUid]) || right[kUid] == left[kUid])
        return Value::record({{"result", kNoContest}});

    const bool won = world.random.chance(chanceOf(call));
    for (const std::vector<std::string>& side : {left, right}) {
        const std::string& prize = side[won ? kIfLeftWins : kIfRightWins];
        if (!prize.empty()) grant(world, world.players.get(side[kUid]), prize);
    }
    return Value::record({{"result", won ? 1 : 0}});
}

}  // namespace

void installDice(World& world) {
    world.commands["totz_dicecall"] = throwDice;
}

}  // namespace apsis::server

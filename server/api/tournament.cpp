/*
 * Runs a recurring tournament on two stored records: a pool that gathers entrants and stakes, and
 * a round that waits for its battle. When the pool's start comes, followSchedule settles what is
 * left of the old round and turns the pool into the new one. Commands go through the schedule
 * before they touch the pool, and a timer runs it as well, so nobody joins a pool that is already
 * due. Settling pays the prize and the stakes, or returns the stakes when there is no winner, and
 * empties the round.
 */
#include "server/api/tournament.h"

#include <algorithm>

#include "base/number.h"
#include "core/time_util.h"
#include "server/api/boards.h"
#include "server/api/goods.h"
#include "server/api/users.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kDefaultMaxStakes = 10;
constexpr double kDefaultPeriodHours = 24;
// How long a round waits for its battle to begin.
constexpr int kBattleWaitSeconds = 120;

// Pool and round are both {start, players: [uid], viewers: {uid: [{who, what, mot, mgame, mreal}]}}.
Value openPool(World& world) {
    // The value stands for the stored record itself: changes made through it need no separate
    // save.
    return world.documents.open("tournament", "pool");
}

Value openRound(World& world) {
    return world.documents.open("tournament", "round");
}

Value tournamentLocation(const World& world) {
    for (const Value& location : world.config["__rt_zarvo_locs"].items()) {
        if (location["totalizator"].truthy()) return location;
    }
    // Without such a location followSchedule does nothing, so no round ever starts.
    return {};
}

std::int64_t nextStart(const World& world) {
    const Value schedule = tournamentLocation(world)["tsperiod_sec"];
    // A key in seconds wins over its "_h" twin in hours: "periods_h" of 6 gives 21600.
    const auto seconds = [&](const std::string& key, double default_hours) {
        return toInt64(schedule[key].numberOr(schedule[key + "_h"].numberOr(default_hours) *
                                              zunTimeUtil::kSecondsPerHour));
    };
    // At least one second, since the period divides below.
    const std::int64_t period = std::max<std::int64_t>(1, seconds("periods", kDefaultPeriodHours));
    // Adding the period keeps the remainder from being negative when the offset lies ahead of now.
    // With period 100, offset 30 and now 250, 20 have elapsed and the next start is 330. At 330
    // itself the result is 430, so it is always later than now.
    const std::int64_t elapsed = ((world.now() - seconds("offset", 0)) % period + period) % period;
    return world.now() - elapsed + period;
}

bool holds(const Value& list, const Value& item) {
    return std::ranges::count(list.items(), item) > 0;
}

TournamentRound summarize(const Value& pool) {
    TournamentRound round{.start = toInt64(pool["start"].numberOr(0)), .entrants = {}, .viewers = {}};
    for (const Value& uid : pool["players"].items()) round.entrants.push_back(uid.text());
    for (const auto& [entrant, stakes] : pool["viewers"].entries()) {
        for (const Value& stake : stakes.items()) round.viewers.push_back(stake["who"].text());
    }
    return round;
}

void refund(World& world, const Value& stake) {
    // Negative amounts pay back. They come from the stake and not from the config, so a later
    // change of price does not matter.
    charge(world.players.get(stake["who"].text()), -stake["mgame"].toNumber(), -stake["mreal"].toNumber());
}

void refundStakes(World& world, const Value& pool,
                  const std::function<bool(const std::string&, const Value&)>& is_void) {
    for (const auto& [entrant, stakes] : pool["viewers"].entries()) {
        for (const Value& stake : stakes.items()) {
            if (is_void(entrant, stake)) refund(world, stake);
        }
        // Erased only after the refunds, which need the amounts. The condition is asked twice and
        // must give the same answer both times.
        std::erase_if(*stakes.mutableItems(), std::bind_front(is_void, entrant));
    }
}

// A player takes one part at a time. The entry was paid by a tap of its own and is not returned.
void withdraw(World& world, const std::string& uid) {
    // Only the pool is touched; a part in the round under way stays. Stakes that others put on a
    // leaving entrant are returned too.
    const Value pool = openPool(world);
    std::erase(*pool.ensureList("players").mutableItems(), Value(uid));
    refundStakes(world, pool, [&](const std::string& entrant, const Value& stake) {
        return entrant == uid || stake["who"].text() == uid;
    });
}

void followSchedule(World& world) {
    if (tournamentLocation(world).isMissing()) return;
    const Value pool = openPool(world);
    const Value round = openRound(world);
    const auto now = static_cast<double>(world.now());

    // A pool without a start is not yet scheduled, and infinity keeps it from opening.
    if (now >= pool["start"].numberOr(kInfinity)) {
        // Settling also clears the old round, so that neither its stakes nor its "held" mix with
        // what comes from the pool.
        settleTournament(world, {});
        applyChanges(round, pool);
        pool.clear();
    }
    // Repeating this gives the same start until it is reached, and gives a cleared pool its next
    // one.
    pool.set("start", nextStart(world));
    // A round that started at 1000 and is not held is settled from 1120 on. An empty round has no
    // start and is left alone. Being held does not save a round from the next pool's start above.
    if (!round["held"].truthy() && now >= round["start"].numberOr(kInfinity) + kBattleWaitSeconds) {
        settleTournament(world, {});
    }
}

// The pool that a command names, as it is at this moment.
Value poolOf(Call& call) {
    require(call.name("cluster") == tournamentLocation(call.world)["totalizator"].textOr(),
            ErrorCode::kNotFound, "no such pool");
    followSchedule(call.world);
    return openPool(call.world);
}

Value getPool(Call& call) {
    const Value pool = poolOf(call);
    auto [start, uids, viewers] = summarize(pool);
    uids.insert(uids.end(), viewers.begin(), viewers.end());
    return Value::record({
        {"players", pool["players"].valueOr(Value::list())},
        {"viewers", pool["viewers"].valueOr(Value::record())},
        {"users", shortRecords(call.world, uids, call.player.uid)},
    });
}

Value addStake(Call& call) {
    const Value pool = poolOf(call);
    const Value location = tournamentLocation(call.world);
    const std::string entrant = call.name("on_uid");
    const int artikul_id = call.data["artk_id"].toInt();
    require(holds(location["stackes"], artikul_id), ErrorCode::kNotFound, "no such stake");
    // Before the check of the entrant, so that players cannot stake on themselves: they have just
    // left the list. It also frees the place of an earlier stake before the count. A refusal
    // further down undoes the withdrawal with the rest of the command.
    withdraw(call.world, call.player.uid);
    require(holds(pool["players"], entrant), ErrorCode::kNotFound, "no such entrant");

    const Value stakes = pool.ensureRecord("viewers").ensureList(entrant);
    // Counted for each entrant and before the push: with the default, the tenth stake is taken and
    // the eleventh refused.
    require(std::cmp_less(stakes.size(), location["stakes_max"].intOr(kDefaultMaxStakes)),
            ErrorCode::kForbidden, "too many stakes");
    const Value price = call.world.config.artikul(artikul_id)["profiles"]["apply_viewer"];
    const int game_money = price["mgame"].intOr(0);
    const int crystals = price["mreal"].intOr(0);
    charge(call.player, game_money, crystals);
    stakes.push(Value::record({
        {"who", call.player.uid},
        {"what", artikul_id},
        {"mot", call.text("game_mot", Call::kMaxNameLength)},
        {"mgame", game_money},
        {"mreal", crystals},
    }));
    return {};
}

// Those who could have fought and did not have no chance.
std::string drawWinner(World& world, const Value& round) {
    std::vector<std::string> uids = summarize(round).entrants;
    std::erase_if(uids, [&](const std::string& uid) { return !world.players.get(uid).simulated; });
    // With no simulated entrant there is no winner, and settleTournament returns the stakes.
    return uids.empty() ? "" : world.random.pick(uids);
}

void payWinner(World& world, Player& winner) {
    const Value prize = world.config["srv_tournament_prize"];
    // An id of 12 and a "win_mreal" of 50 give "12|50"; without the latter it is "12|0".
    const std::string reference =
        prize["idd"].textOr() + "|" + tournamentLocation(world)["win_mreal"].textOr("0");
    grant(world, winner, reference);
    postToBoard(world, winner, kPrizeNotice, Value::record({{"artk_idd", reference}, {"msg", prize["msg"]}}));
}

void payStake(World& world, const Value& stake, bool won) {
    Player& viewer = world.players.get(stake["who"].text());
    const std::string reference = stake["what"].toText() + (won ? "|apply_win" : "|apply_viewer");
    // A lost stake brings only the notice.
    if (won) grant(world, viewer, reference);
    postToBoard(world, viewer, won ? kStakeWonNotice : kStakeLostNotice,
                Value::record({{"artk_idd", reference}}));
}

}  // namespace

TournamentRound comingTournament(World& world) {
    followSchedule(world);
    return summarize(openPool(world));
}

std::optional<TournamentRound> runningTournament(World& world) {
    followSchedule(world);
    const Value round = openRound(world);
    return round.empty() ? std::nullopt : std::optional(summarize(round));
}

void enterTournament(World& world, const Player& player) {
    const Value entrants = openPool(world).ensureList("players");
    // Entering twice must stop here, since withdraw would return the stakes that others have put
    // on this player.
    if (holds(entrants, player.uid)) return;
    withdraw(world, player.uid);
    entrants.push(player.uid);
}

void holdTournament(World& world) {
    // The check follows the schedule first, so a pool due right now becomes the round that is
    // held.
    if (runningTournament(world)) openRound(world).set("held", true);
}

void settleTournament(World& world, std::string_view winner_uid) {
    const Value round = openRound(world);
    // A uid that is not among the entrants, such as the empty one from followSchedule, leads to a
    // draw.
    const std::string winner =
        holds(round["players"], winner_uid) ? std::string(winner_uid) : drawWinner(world, round);
    if (winner.empty()) {
        // This also removes the stakes, so the loop below finds none to pay.
        refundStakes(world, round, [](const std::string&, const Value&) { return true; });
    } else {
        payWinner(world, world.players.get(winner));
    }
    for (const auto& [entrant, stakes] : round["viewers"].entries()) {
        for (const Value& stake : stakes.items()) payStake(world, stake, entrant == winner);
    }
    // From here on runningTournament reports no round, and settling again pays nothing.
    round.clear();
}

void installTournament(World& world) {
    world.commands["totz_get"] = getPool;
    world.commands["totz_add_viewer"] = addStake;
    world.commands["totz_add_player"] = [](Call& call) {
        // Called for its check and for the schedule; the pool it returns is not needed.
        poolOf(call);
        enterTournament(call.world, call.player);
        return Value();
    };
    world.commands["totz_clear_self"] = [](Call& call) {
        poolOf(call);
        withdraw(call.world, call.player.uid);
        return Value();
    };

    // A battle does not outlive the process that has been running it.
    openRound(world).erase("held");
    // With "held" gone, a round whose wait has run out is settled right here.
    followSchedule(world);
    world.every(kMsPerSecond, followSchedule);
}

}  // namespace apsis::server

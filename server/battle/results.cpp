/*
 * Holds finished players' results in memory under their seat tokens and turns them into goods when
 * claimed. No timer clears them: each new result first sweeps out the old ones. A claim pays once,
 * then rebuilds its answer from the stored result, which is why that result is kept after payment.
 */
#include "server/battle/results.h"

#include "server/api/clans.h"
#include "server/api/goods.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::int64_t kKeepingMs = 10 * kMsPerMinute;

// Surrender outranks the win flag, and kills come on top: a loss worth 5 with two kills worth 3
// each gives 5 + 2 * 3 = 11. A missing rate counts as 0.
int earned(const Result& result, std::string_view currency) {
    const char* outcome = result.surrendered ? "surrender" : result.won ? "win" : "loss";
    return result.rewards[outcome][currency].intOr(0) +
           result.kills * result.rewards["kill"][currency].intOr(0);
}

// Gathered items, kill stars, streaks and the tripling are not here: the client taps those itself.
void pay(World& world, Player& player, const Result& result) {
    // Negated, so that the charge becomes a gain.
    charge(player, -earned(result, "mgame"), -earned(result, "mreal"));
    player.experience += earned(result, "exp");
    for (const std::string& trophy : result.trophies) grant(world, player, trophy);
    creditClan(world, player, result.kills, result.won ? 1 : 0, earned(result, "mreal"));
}

}  // namespace

void Results::keep(World& world, const std::string& token, Result result) {
    const std::int64_t now = world.tickMs();
    std::erase_if(kept_, [&](const auto& entry) { return now - entry.second.since_ms > kKeepingMs; });
    // emplace leaves an entry that already has this token as it is.
    kept_.emplace(token, Kept{std::move(result), now});
}

Value Results::claim(World& world, Player& player, const std::string& token) {
    const auto found = kept_.find(token);
    // A token held by another player gets the same missing value as an unknown one, and the entry
    // stays unpaid.
    if (found == kept_.end() || found->second.result.uid != player.uid) return {};
    const Result& result = found->second.result;
    if (!found->second.paid) pay(world, player, result);
    found->second.paid = true;
    return Value::record({
        {"error", 0},
        {"winner", result.won ? 1 : 0},
        {"queue", result.queue},
        {"kills", result.kills},
        {"bonus_exp", earned(result, "exp")},
        {"bonus_game", earned(result, "mgame")},
        {"bonus_real", earned(result, "mreal")},
        {"trofies", Value::listOf(result.trophies)},
    });
}

}  // namespace apsis::server

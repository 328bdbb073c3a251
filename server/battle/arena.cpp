// The battle commands of both APIs, and the job that starts and runs the matches. None of it outlives the
// process: a client whose battle has vanished gives up by itself.
#include <fmt/format.h>

#include <algorithm>
#include <list>
#include <memory>

#include "base/number.h"
#include "base/text.h"
#include "core/string_util.h"
#include "data/constants.h"
#include "data/item_reference.h"
#include "server/api/goods.h"
#include "server/api/ladders.h"
#include "server/api/realtime_api.h"
#include "server/api/tournament.h"
#include "server/battle/courier.h"
#include "server/battle/lobby.h"
#include "server/battle/match.h"
#include "server/battle/results.h"
#include "server/battle/rules.h"
#include "server/battle/sim/boosts.h"
#include "server/features.h"
#include "server/secrets.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::int64_t kTickMs = 100;
constexpr int kMaxCardLength = 2000;
constexpr int kMaxAbilsLength = 500;

// The "error" of an answer's "rt_data". The client shows "LABEL.STARTBOJ_ERROR:" with it.
enum class BattleError { kNone, kNoSuchQueue, kNoCapsule, kNotEntered, kNoSuchBattle };

Value answer(const Value& rt_data) {
    return Value::record({{"rt_data", rt_data}});
}

Value answer(BattleError error) {
    return answer(Value::record({{"error", static_cast<int>(error)}}));
}

std::string duelPartner(const Call& call, const std::string& own_channel) {
    std::vector<std::string> channels = split(call.text("duel_ids", 2 * Call::kMaxNameLength), ",");
    return std::erase(channels, own_channel) == 1 && channels.size() == 1 ? channels.front() : "";
}

// Other clients take a card's word for who its owner is: they credit kills, votes and chat lines by it,
// and show its nick, clan and level. Those come first, from the record, since a client reads the first of
// each; the rest is the client's.
std::string ownCard(const Call& call) {
    const std::string card = call.text("client_meta", kMaxCardLength);
    require(zunStringUtil::between(card, "refid[", "]", call.player.uid) == call.player.uid,
            ErrorCode::kForbidden, "another player's card");
    const Player& player = call.player;
    const std::string clan =
        player.dats["clan"].truthy()
            ? call.world.documents.open("clan", player.dats["clan"].text())["stats"]["title"].textOr()
            : "";
    return fmt::format("lvl[{}];refid[{}];host[{}];nick[[{}]];nickcl[[{}]];",
                       call.world.config.levelAt(player.experience), player.uid, player.host_id,
                       player.nick(), withoutMarkup(clan)) +
           card;
}

class Arena {
public:
    Value lookUp(Call& call) {
        World& world = call.world;
        const std::string queue = call.name("queue_id");
        if (rulesOfQueue(world, queue).isMissing()) return answer(BattleError::kNoSuchQueue);
        const OwnedItem* capsule = call.player.item(ItemReference::split(call.name("entry_artf")).object_id);
        if (!capsule || world.config.artikul(capsule->artikul_id)["type"] != Constants::ARTKTYPE_CAPSL) {
            return answer(BattleError::kNoCapsule);
        }
        if (queue == kTournamentQueue && !lobby_.admitsToTournament(world, call.player.uid)) {
            return answer(BattleError::kNotEntered);
        }

        const std::string channel = world.channelOf(call.player);
        Ticket ticket = {
            .uid = call.player.uid,
            .channel = channel,
            .queue = queue,
            .capsule_id = capsule->artikul_id,
            .stack_id = capsule->id,
            .client_meta = ownCard(call),
            .abils = call.text("abils", kMaxAbilsLength),
            .side = std::clamp(call.data["playside"].intOr(0), 0, kCorporations),
            .duel_partner = queue == kDuelQueue ? duelPartner(call, channel) : "",
            .since_ms = world.tickMs(),
            .session_digest = call.player.session_digest,
        };
        leaveMatches(ticket);
        lobby_.enter(std::move(ticket));
        return answer(BattleError::kNone);
    }

    Value drop(Call& call) {
        lobby_.leave(call.player.uid);
        return answer(BattleError::kNone);
    }

    Value join(Call& call) {
        const auto [match, seat] = placeOf(call, call.player);
        if (!seat) return answer(BattleError::kNoSuchBattle);
        if (seat->token.empty()) {
            if (!call.player.item(seat->ticket.stack_id)) {
                match->surrender(*seat);
                return answer(BattleError::kNoCapsule);
            }
            removeItems(call.player, seat->ticket.stack_id, 1);
            seat->token = unguessableToken();
        }
        return answer(Value::record({{"error", 0}, {"client_rt_token", seat->token}}));
    }

    // The request names no effect: it is that of the item which the player has just tapped.
    Value act(Call& call) {
        const auto [match, seat] = placeOf(call, call.player);
        if (!seat || !showsToken(call, *seat)) return answer(BattleError::kNoSuchBattle);
        const Value tapped = call.player.dats[kTappedBattleEffect];
        call.player.dats.erase(kTappedBattleEffect);
        if (const auto boost = readBoost(tapped["effect"], tapped["item"].toInt()))
            match->boost(*seat, *boost);
        return answer(BattleError::kNone);
    }

    Value query(Call& call) {
        const std::string token = call.text("client_rt_token", Call::kMaxNameLength);
        // A viewer asks too.
        if (token.empty()) return answer(BattleError::kNone);
        // The surrender of a client that has lost its socket has never arrived.
        if (const auto [match, seat] = placeOf(call, call.player); seat && showsToken(call, *seat)) {
            match->surrender(*seat);
        }
        const Value result = results_.claim(call.world, call.player, token);
        return result.isMissing() ? answer(BattleError::kNoSuchBattle) : answer(result);
    }

    // It needs no socket, so it counts even while the socket is being renewed.
    Value move(RealtimeCall& call) {
        const Player& player = senderOf(call, call.name("channel"));
        // A move may cross the end of its battle on the way, which is nobody's fault.
        if (const auto [match, seat] = placeOf(call, player); seat) {
            require(showsToken(call, *seat), ErrorCode::kForbidden, "wrong token");
            const Value data = call.data;
            if (data["state"] == static_cast<int>(FighterState::kSurrendered)) {
                match->surrender(*seat);
            } else {
                const std::string weapon = data["phys_weapon"].text();
                match->submit(*seat, data["turn"].intOr(-1),
                              {findWeapon(weapon) ? weapon : std::string(kPistol),
                               data["phys_rot"].numberOr(kNaN), data["phys_force"].numberOr(kNaN)});
            }
        }
        return Value::record({{"battle_id", call.data["battle_id"]}});
    }

    Value load(RealtimeCall& call) {
        const Value message = courier_.fetch(call.name("battle_id"));
        require(message.isRecord(), ErrorCode::kNotFound, "no such message");
        return message;
    }

    void tick(World& world) {
        matches_.remove_if([](Match& match) { return !match.tick(); });
        const auto is_fighting = [&](const std::string& uid) {
            return std::ranges::any_of(matches_, [&](Match& match) { return match.seatOf(uid) != nullptr; });
        };
        while (auto lineup = lobby_.nextLineup(world, is_fighting)) {
            const bool is_tournament = lineup->queue == kTournamentQueue;
            matches_.emplace_back(world, courier_, results_, std::move(*lineup));
            if (is_tournament) holdTournament(world);
        }
    }

private:
    // Whoever looks for a battle has left the last one, whatever became of the message that said so.
    void leaveMatches(const Ticket& ticket) {
        for (Match& match : matches_) {
            match.dismissViewer(ticket.channel);
            if (Seat* seat = match.seatOf(ticket.uid)) match.surrender(*seat);
        }
    }

    static bool showsToken(const CommandData& call, const Seat& seat) {
        return !seat.token.empty() && call.data["client_rt_token"].text() == seat.token;
    }

    // In the battle that the command names.
    std::pair<Match*, Seat*> placeOf(const CommandData& call, const Player& player) {
        const auto match = std::ranges::find(matches_, call.data["battle_id"].text(), &Match::id);
        if (match == matches_.end()) return {};
        return {&*match, match->seatOf(player.uid)};
    }

    Courier courier_;
    Results results_;
    Lobby lobby_;
    std::list<Match> matches_;
};

}  // namespace

void installBattles(World& world) {
    const auto arena = std::make_shared<Arena>();
    world.commands["rt_init"] = std::bind_front(&Arena::lookUp, arena);
    world.commands["rt_drop"] = std::bind_front(&Arena::drop, arena);
    world.commands["rt_join"] = std::bind_front(&Arena::join, arena);
    world.commands["rt_act"] = std::bind_front(&Arena::act, arena);
    world.commands["rt_query"] = std::bind_front(&Arena::query, arena);
    world.realtime_commands["user_event_zarvo"] = std::bind_front(&Arena::move, arena);
    world.realtime_commands["load_battle_zarvo"] = std::bind_front(&Arena::load, arena);
    world.every(kTickMs, std::bind_front(&Arena::tick, arena));
}

}  // namespace apsis::server

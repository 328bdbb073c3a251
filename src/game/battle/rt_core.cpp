/*
 * Takes the player from looking for a battle to entering it, and routes the server's pushes.
 * Lookup, join and drop all pass through `requestRtConnection`, which notes the capsule and the
 * channel and sends the command. The battle found comes back through `onServerMessage`; its id and
 * definition are stored, and then it is joined or, without a capsule, only watched. The steps
 * share `CurrentBattle`'s statics, where an empty `current_battle_id` means that no battle is
 * held, and the handling of later pushes depends on it.
 */
#include "game/battle/rt_core.h"

#include <algorithm>

#include "base/text.h"
#include "core/constants.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "game/battle/battle_definition.h"
#include "game/battle/current_battle.h"
#include "game/battle/link/battle_entry.h"
#include "game/city/main_city.h"
#include "game/social/menu_chat.h"
#include "net/real_time_channel.h"
#include "session/core.h"
#include "session/game_server.h"

namespace apsis {
namespace {

using Battle = CurrentBattle;

// The common end for failed commands, incomplete definitions and pushes of a foreign battle, so
// listeners get the same error code for all of them.
void failBattle() {
    RtCore::resetCurrBattle(Value::record({{"error", IConstants::ERRC_SERVER_RTSERVSECUR}}));
}

// Sends a command whose failure ends the lookup or the battle. An answer without its data does what
// `on_no_data` says.
void sendOrFail(const Command& command, const Value& params, void (*on_no_data)(),
                std::function<void(const Value& rt_data)> on_success = {}) {
    const auto on_answer = [on_no_data, on_success = std::move(on_success)](const Value& answer) {
        const Value rt_data = answer["rt_data"];
        if (!rt_data.isRecord()) return on_no_data();
        // Going on needs an `error` equal to 0. Otherwise the answer's own record is broadcast, so
        // listeners see the server's code and not the general one from `failBattle`.
        if (rt_data["error"].optionalInt() != 0) return RtCore::resetCurrBattle(rt_data);
        if (on_success) on_success(rt_data);
    };
    command(params, on_answer, [](const Value&) { failBattle(); });
}

// Needed as a wrapper: `resetCurrBattle` has a parameter, and its default does not let it pass as
// the `void (*)()` that `sendOrFail` takes.
void forgetBattle() {
    RtCore::resetCurrBattle();
}

// `capsule` may be null, since only a lookup insists on one. A forced queue, if set, replaces the
// player's current one. A drop passes id 0 and so sends "0|del" as `entry_artf`.
Value commandRecord(int artf_id, const TArtikul* capsule) {
    const BattleEntry entry(*Core::getCurrentUser(), capsule);
    if (entry.mechanic()) MainCity::last_battle.mehan_artk = entry.mechanic()->artikul_id;
    const std::string forced_queue = zunMixins::SINGLETONS["_FORCE_BATTLE_QUEUE_LL"].textOr();
    return Value::record({{"game_mot", RtCore::getGameMot()},
                          {"entry_artf", std::to_string(artf_id) + "|del"},
                          {"client_meta", entry.card()},
                          {"queue_id", forced_queue.empty() ? Battle::current_battle_queue : forced_queue},
                          {"abils", entry.abilities()}});
}

void sendLookup(const Value& params, const RtLookupOptions& options) {
    if (options.playside) params.set("playside", std::to_string(*options.playside));
    if (!options.totz_slot.isNil()) params.set("totz", options.totz_slot);
    if (options.viewers) params.set("viewers", *options.viewers);
    const std::vector<std::string>& duellists = options.duel_ids;
    // The ids are sent only by a duellist: with the duel "a", "b", channel "a" sends "a,b" and
    // channel "c" sends none. `current_channel` must therefore be set before this call.
    if (std::find(duellists.begin(), duellists.end(), Battle::current_channel) != duellists.end()) {
        params.set("duel_ids", join(duellists, ","));
    }
    // The battle itself arrives as a push. Without its data the answer only forgets the battle: the lookup
    // waits on, and the player may still leave the queue.
    sendOrFail(GameServer::cmd_RtStart, params, forgetBattle);
}

void sendJoin(const Value& params) {
    params.set("battle_id", Battle::current_battle_id);
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMEJOIN);
    const auto on_joined = [battle_id = Battle::current_battle_id](const Value& rt_data) {
        // An error may have ended the lookup meanwhile.
        if (Battle::current_battle_id == battle_id)
            RtCore::jumpIntoBattle(battle_id, rt_data["client_rt_token"].textOr());
        // Outside the condition above: the join was accepted, so the user's data is fetched even
        // if the battle has been given up meanwhile. The broadcast waits for that data.
        Core::requestUserUpdates(
            [](TUser*) { zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED); });
    };
    // Once joining, the lookup can no longer be left, and a battle forgotten is never entered again: an
    // answer without its data ends the lookup as a failed command does, or it would wait for good.
    sendOrFail(GameServer::cmd_RtJoin, params, failBattle, on_joined);
}

void enterCreatedBattle(const Value& definition) {
    const std::string battle_id = definition["battle_id"].textOr();
    if (battle_id.empty() || !isCompleteDefinition(definition)) {
        zunMixins::WARN("RtCore: the battle's definition is incomplete", battle_id);
        return failBattle();
    }
    // Both must be stored before going on, since `sendJoin` reads the id and the battle screen is
    // built from the definition.
    Battle::current_battle_id = battle_id;
    Battle::current_battle_defn = definition;
    // A capsule id from the lookup means that the player fights and must join first. With 0 there
    // is no seat to ask for, and the empty token makes the player a viewer.
    if (Battle::current_capsule_artf_id != 0) {
        RtCore::joinRtBattle(Battle::current_capsule_artf_id);
    } else {
        zunMixins::STAT_HIT({.page = "stat/totz/cmb_viewer_start"});
        RtCore::jumpIntoBattle(battle_id, {});
    }
}

}  // namespace

bool RtCore::lookupRtBattle(int artf_id, const RtLookupOptions& overloads) {
    return requestRtConnection(artf_id, Request::kLookup, overloads);
}

bool RtCore::joinRtBattle(int artf_id) {
    return requestRtConnection(artf_id, Request::kJoin);
}

bool RtCore::dropRtBattle(const RtLookupOptions& overloads) {
    return requestRtConnection(0, Request::kDrop, overloads);
}

// True means only that the command was sent; its outcome arrives later through the callbacks.
bool RtCore::requestRtConnection(int artf_id, Request join2battle, const RtLookupOptions& overloads) {
    if (!ws_datap) {
        zunMixins::WARN("requestRtConnection: ViewCore.ws_datap is null");
        return false;
    }
    const Ref<TArtifact> capsule = Core::getCurrentUser()->getArtf(artf_id);
    if (join2battle == Request::kLookup) {
        if (!capsule) {
            zunMixins::WARN("requestRtConnection: artf is null");
            return false;
        }
        // Kept beyond this call: `enterCreatedBattle` reads the capsule's id when the battle
        // arrives, to choose between joining and watching.
        Battle::current_capsule_artf_id = capsule->artifact_id;
        Battle::current_capsule_artk_id = capsule->artikul_id;
    }
    Battle::current_channel = ws_datap->websocket_rwc;

    const Value params = commandRecord(artf_id, capsule ? capsule->getArtikul() : nullptr);
    switch (join2battle) {
        case Request::kLookup: sendLookup(params, overloads); break;
        case Request::kJoin: sendJoin(params); break;
        case Request::kDrop:
            // The callback is copied, because `overloads` may be a temporary that is gone when the
            // answer comes. The answer's content is not examined.
            GameServer::cmd_RtDrop(params, [on_dropped = overloads.onDropped](const Value&) {
                if (on_dropped) on_dropped();
            });
            break;
    }
    return true;
}

void RtCore::requestRtEffect(const std::string& battle_id, const std::string& client_rt_token) {
    GameServer::cmd_RtAct(seatParams(battle_id, client_rt_token),
                          [](const Value& answer) { zunMixins::LOG("RtCore: rt_act answered", answer); });
}

// Island "i1" and channel "c7" give "zarvo|i1|c7"; without a link the result is empty.
std::string RtCore::getGameMot() {
    return ws_datap ? "zarvo|" + ws_datap->websocket_dataisland + "|" + ws_datap->websocket_rwc : "";
}

Value RtCore::seatParams(const std::string& battle_id, const std::string& client_rt_token) {
    return Value::record(
        {{"game_mot", getGameMot()}, {"battle_id", battle_id}, {"client_rt_token", client_rt_token}});
}

void RtCore::resetCurrBattle(const Value& withError) {
    // Cleared before the broadcast, so listeners already find no battle held. The definition, the
    // capsule and the channel stay as they are.
    Battle::current_battle_id.clear();
    Battle::current_rt_token.clear();
    if (!withError.isNil()) zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMEERR, withError);
}

void RtCore::jumpIntoBattle(std::string battle_id, std::string rt_token) {
    // Set before the broadcast, as the battle screen reads the token to tell a fighter from a
    // viewer.
    Battle::current_battle_id = std::move(battle_id);
    Battle::current_rt_token = std::move(rt_token);
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMEINIT);
}

void RtCore::onServerMessage(const Value& message) {
    message["battle_id"].isNil() ? MenuChat::onServerMessage(message) : handleBattleMessage(message);
}

void RtCore::handleBattleMessage(const Value& message) {
    // What is too large for a push is only named by it. The host hands the answer back as another push.
    if (const Value stored = message["load_id"].valueOr(message["load2_id"]); !stored.isNil()) {
        return zunMixins::HOST->hostAction(Constants::EVENTID_RT_BATTLLOAD,
                                           Value::record({{"battle_id", stored}}));
    }
    // While no battle is held, only a creation or a cancellation counts. A missing state reads as
    // 0 and matches neither.
    if (Battle::current_battle_id.empty()) {
        const int state = message["state"].intOr(0);
        if (state == TEV_BATTLE_STATE::created) enterCreatedBattle(message);
        if (state == TEV_BATTLE_STATE::cancelled) resetCurrBattle();
    } else if (message["battle_id"].textOr() != Battle::current_battle_id) {
        // A push for another battle ends the one held.
        failBattle();
    } else if (!message["turn_changes"].isNil()) {
        // Pushes for the held battle without turn changes, such as a repeated creation, are
        // ignored.
        zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMEUPD, message);
    }
}

}  // namespace apsis

/*
 * Keeps one real-time connection and turns the game's actions into requests on it: loading a
 * battle, moves, presence and chat lines. The session handler creates the connection, and until it
 * has done so the sending actions are skipped. Server pushes and the answers to battle requests
 * meet in deliver(), while presence answers go to the chat hook. Presence is described afresh from
 * the user, the game parameters and the host hooks at each sending.
 */
#include "app/host/real_time_link.h"

#include "app/host/hooks.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "data/user.h"
#include "display/state_man.h"
#include "session/core.h"
#include "session/hooks.h"

namespace apsis {
namespace {

void deliver(const Value& message) {
    hostHooks().onRealTimeMessage(message);
}

void logFailure(const Value& message) {
    DataProvider_WS::ignoreResultLogged(message);
}

// A lookup at location n is -(n + 1).
int activityCode() {
    constexpr int kInBattle = 1;
    constexpr int kInStory = 2;
    // The order sets the priority: an open story hides a battle, and a battle hides a pending
    // lookup.
    if (hostHooks().isScreenplayOpenOrLoading()) return kInStory;
    if (zunStateMan::getStateStage(Constants::UISTATE_MAINBTL, false)) return kInBattle;
    const std::optional<int> location = hostHooks().locationOfPendingLookup();
    // The shift by one keeps location 0 apart from 0, the code for none of these: location 0 gives
    // -1 and location 4 gives -5.
    return location ? -(*location + 1) : 0;
}

}  // namespace

void RealTimeLink::handleUserSessionCreated(TUser* user) {
    if (!user) return;
    // A later session reuses the existing connection and only renews its key; the server, island
    // and host are not read again.
    if (ws_datap) return ws_datap->setCredential(user->rt_key);
    const std::string server =
        zunArrayUtil::randomArrayItem(GameDBv3::getUserGameParamA(user, "server_rtapi_urls")).textOr();
    const std::string island = GameDBv3::getUserGameParamS(user, "server_rtapi_di");
    const std::string host = GameDBv3::getUserGameParamS(user, "host_id");
    zunMixins::LOG("RT server:", Value::list({server, island, host}));
    // ws_datap stays empty here, so canSend() keeps refusing and the next session tries again.
    if (server.empty()) return zunMixins::WARN("ViewCore: the configuration names no real-time server");
    // Island "a", host "b" and nick "c7" give the name "a_bc7" and the channel "a_chat"; nothing
    // separates host from nick.
    ws_datap = make<DataProvider_WS>(server, island, island + "_" + host + user->ref_nick,
                                     std::vector{island + "_chat"}, &deliver);
    // The key is set before connect(), so it is already in place when the connection starts.
    ws_datap->setCredential(user->rt_key);
    ws_datap->connect();
}

void RealTimeLink::perform(std::string_view action_name, const Value& params) {
    if (action_name == Constants::EVENTID_RT_BATTLRCN_CH) {
        reportConnection(params);
    } else if (action_name == Constants::EVENTID_RT_BATTLRCN_NN) {
        if (ws_datap) ws_datap->reconectWsManually();
    } else if (action_name == Constants::EVENTID_RT_BATTLLOAD) {
        loadBattle(params);
    } else if (action_name == Constants::EVENTID_RT_BATTLMSG) {
        sendMove(params);
    } else if (action_name == Constants::EVENTID_CHATMSG) {
        // The presence of "ping" marks a presence request, and its value picks the kind, so a
        // false ping still counts. One that cannot be sent falls to sendChatLine(), which makes
        // the same canSend() check and drops it.
        if (!params["ping"].isNil() && canSend()) {
            sendPresence(params["ping"].truthy());
        } else {
            sendChatLine(params);
        }
    }
}

bool RealTimeLink::canSend() const {
    // Tells that there is a connection object and a user, not that the socket is open. The senders
    // below rely on it before they dereference either.
    return ws_datap && Core::getCurrentUser();
}

// Answers through the caller's own record, which receives the two fields. ws_datap is dereferenced
// only under isActive(), which must therefore be false while there is no connection object.
void RealTimeLink::reportConnection(const Value& params) const {
    params.set("state", isActive() ? 1 : 0);
    params.set("connection_start_ts", isActive() ? ws_datap->connection_start_ts() : 0);
}

void RealTimeLink::loadBattle(const Value& params) {
    if (!params.isRecord() || !canSend()) return zunMixins::LOG("EVENTID_RT_BATTLLOAD: skipped");
    ws_datap->makeRequest("load_battle_zarvo", params, &deliver, &DataProvider_WS::fatalError);
}

void RealTimeLink::sendMove(const Value& params) {
    // The callback is for the caller, not the server, so it is taken out of the record before that
    // is sent. It hears false for a skipped or failed move and true for an answered one.
    const Value on_sent = params["onOk"];
    params.erase("onOk");
    if (!params.isRecord() || !canSend()) {
        on_sent.call({false});
        return zunMixins::LOG("EVENTID_RT_BATTLMSG: skipped");
    }
    ws_datap->makeRequest(
        "user_event_zarvo", params,
        [on_sent](const Value& answer) {
            // The caller hears of the success before the battle handles the answer.
            on_sent.call({true});
            deliver(answer);
        },
        [on_sent](const Value& failure) {
            on_sent.call({false});
            logFailure(failure);
        });
}

// Needs canSend() to hold, since it uses both the connection and the user unchecked. Two calls in
// a row with a false ping send "chat_user" first and "chat_userupd" second.
void RealTimeLink::sendPresence(bool is_ping) {
    const char* request = is_ping                                       ? "chat_ping"
                          : host_config_["chat_userinit_sent"].truthy() ? "chat_userupd"
                                                                        : "chat_user";
    ws_datap->makeRequest(
        request, presenceRecord(*Core::getCurrentUser()),
        [](const Value& answer) { hostHooks().onServerUsers(answer); }, &logFailure);
    // Set when the request is made, without waiting for its answer.
    host_config_.set("chat_userinit_sent", true);
}

void RealTimeLink::sendChatLine(const Value& params) {
    zunMixins::LOG("EVENTID_CHATMSG: sending message", params);
    if (params["text"].isNil() || !canSend()) return;
    TUser* user = Core::getCurrentUser();
    const Value message = Value::record({{"ref_nick", user->ref_nick},
                                         {"host_id", host_config_["host_id"]},
                                         {"nick", sessionHooks().getUserWarNick(user)},
                                         {"flags", params["flags"]},
                                         {"text", params["text"]}});
    // Any flags text that contains "sys" selects the update request; missing flags count as empty
    // text and give an ordinary message.
    ws_datap->makeRequest(contains(params["flags"].textOr(), "sys") ? "chat_msgupd" : "chat_msg", message,
                          &DataProvider_WS::ignoreResultSilent, &logFailure);
}

Value RealTimeLink::presenceRecord(TUser& user) const {
    // Needs ws_datap, whose websocket_rwc goes into the record. A user with no home_corporation
    // value is reported with -1.
    Value record = Value::record({
        {"ref_nick", user.ref_nick},
        {"di", GameDBv3::getUserGameParamS(&user, "server_rtapi_di")},
        {"rwc", ws_datap->websocket_rwc},
        {"host_id", host_config_["host_id"]},
        {"nick", sessionHooks().getUserWarNick(&user)},
        {"ppic", sessionHooks().getRefpp4UserImg(&user)},
        {"level", user.level},
        {"corp", GameDBv3::getUserSrvPropI(&user, "home_corporation", -1)},
        {"inboy", activityCode()},
        {"killsir", GameDBv3::getUserSrvPropI(&user, "battles_inrow")},
        {"kills1h", hostHooks().getKillsPerPeriod(&user, zunTimeUtil::kSecondsPerHour)},
        {"capsl", hostHooks().selectedCapsuleId()},
        {"kamu", hostHooks().camouflageId(&user)},
        {"logins", user.stat_logins},
    });
    // The key is left out altogether for a player without a clan; otherwise it holds the clan and
    // the role, in that order.
    if (!user.stat_clan.empty()) record.set("clan", Value::list({user.stat_clan, user.stat_clan_role}));
    return record;
}

}  // namespace apsis

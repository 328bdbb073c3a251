/*
 * Packs the arguments of each tournament action into a record and passes it to the matching
 * GameServer command together with the caller's handlers. Results arrive only through those
 * handlers. Just the pool query handles its answer here first, to take in the players it lists.
 */
#include "session/tournaments.h"

#include "base/text.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"

namespace apsis {
namespace {

Value pool(std::string_view cluster) {
    return Value::record({{"cluster", cluster}});
}

}  // namespace

void Tournaments::getTotz(std::string_view cluster, AnswerHandler onOk, AnswerHandler onError) {
    auto onAnswer = [onOk = std::move(onOk)](const Value& answer) {
        // The players are parsed before onOk runs, so the handler can already look them up. An
        // empty onOk is allowed, and the parsing still happens.
        GameDBv3::parseUserList_Short(answer["users"], {Core::currentUid()});
        if (onOk) onOk(answer);
    };
    GameServer::cmd_TotzGet(pool(cluster), std::move(onAnswer), std::move(onError));
}

void Tournaments::addTotzPlayer(std::string_view cluster, AnswerHandler onOk, AnswerHandler afterError) {
    GameServer::cmd_TotzAddPlayer(pool(cluster), std::move(onOk), std::move(afterError));
}

void Tournaments::addTotzViewer(std::string_view cluster, std::string_view on_uid, int entry_artk_id,
                                AnswerHandler onOk, AnswerHandler afterError) {
    const Value data = Value::record({{"cluster", cluster},
                                      {"on_uid", on_uid},
                                      {"game_mot", sessionHooks().getGameMot()},
                                      {"artk_id", entry_artk_id}});
    GameServer::cmd_TotzAddViewer(data, std::move(onOk), std::move(afterError));
}

void Tournaments::clearTotzSelf(std::string_view cluster, AnswerHandler onOk, AnswerHandler afterError) {
    GameServer::cmd_TotzClearSelf(pool(cluster), std::move(onOk), std::move(afterError));
}

bool Tournaments::tapDiceContest(double prob100, const std::vector<std::string>& player1,
                                 const std::vector<std::string>& player2, AnswerHandler onOk,
                                 AnswerHandler onError) {
    // Each side travels as one comma-separated string, so {"7", "9"} becomes "7,9" and an id must
    // not contain a comma.
    const Value data = Value::record(
        {{"prob", prob100}, {"player_left", join(player1, ",")}, {"player_right", join(player2, ",")}});
    GameServer::cmd_TotzDiceCall(data, std::move(onOk), std::move(onError));
    // True says only that the call was handed over; the outcome comes through onOk or onError.
    return true;
}

}  // namespace apsis

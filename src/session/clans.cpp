/*
 * Sends clan reads and changes to the game server and keeps the clans that come back in a cache
 * shared by the whole session. Reads go through readClans and changes through clanPush; both store
 * the answer before they call the caller's handler, so that handler can already use clanCache. A
 * reset moves a clan to a second cache, from which a screen may still draw.
 */
#include "session/clans.h"

#include "core/mixins.h"
#include "core/zun.h"
#include "session/answer_cache.h"
#include "session/core.h"
#include "session/game_server.h"

namespace apsis {
namespace {

// The id with which the server is asked to found a clan.
constexpr char kNewClanId[] = "???";

AnswerCache clans;
// Stale copies, which a screen shows while the fresh ones are on their way.
AnswerCache dropped_clans;

// The key is the id in the answer, not the one that was sent. A clan without an id is skipped.
void remember(const Value& clan) {
    if (!clan["clan_id"].isNil()) clans.set(clan["clan_id"].toText(), clan);
}

void readClans(const Value& data, AnswerHandler onOk, AnswerHandler onError) {
    auto onAnswer = [onOk = std::move(onOk)](const Value& answer) {
        for (const Value& clan : answer["clans"].items()) remember(clan);
        GameDBv3::parseUserList_Short(answer["users"], {Core::currentUid()});
        if (onOk) onOk(answer);
    };
    GameServer::cmd_ClanGet(data, std::move(onAnswer), std::move(onError));
}

}  // namespace

void Clans::clanList(AnswerHandler onOk, AnswerHandler onError) {
    readClans(Value::record({{"mode", "basic"}}), std::move(onOk), std::move(onError));
}

void Clans::clanLoad(std::string_view clan_id, AnswerHandler onOk, const TUser* onuser,
                     AnswerHandler onError) {
    // A given clan_id wins even when onuser is passed. With neither, the request still goes out,
    // with an empty clan_id.
    const Value data =
        clan_id.empty() && onuser
            ? Value::record({{"clan_id", onuser->stat_clan}, {"clan_user_id", onuser->ref_nick}})
            : Value::record({{"clan_id", clan_id}});
    auto onAnswer = [onOk = std::move(onOk)](const Value& answer) {
        zunMixins::LOG("cmd_ClanGet:", answer);
        if (onOk) onOk(answer);
    };
    readClans(data, std::move(onAnswer), std::move(onError));
}

Value Clans::clanCache(std::string_view clan_id, bool allow_pp) {
    return clans.get(clan_id).valueOr(allow_pp ? dropped_clans.get(clan_id) : nullptr);
}

void Clans::clanCacheReset(std::string_view clan_id) {
    // Reads with allow_pp so that a second reset in a row finds the stale copy and writes it back,
    // instead of replacing it with null. This has to precede the clearing below.
    dropped_clans.set(clan_id, clanCache(clan_id, true));
    clans.set(clan_id, nullptr);
}

void Clans::clanPush(const Value& params, AnswerHandler onOk) {
    const Value data = params.asRecord().shallowCopy();
    if (zun::isNone(data["clan_id"])) data.set("clan_id", kNewClanId);

    auto onAnswer = [onOk = std::move(onOk)](const Value& answer) {
        remember(answer["clan"]);
        // The current player too: their membership is what has changed.
        GameDBv3::parseUserList_Short(answer["users"]);
        zunMixins::LOG("cmd_ClanUpd:", answer);
        if (onOk) onOk(answer);
    };
    GameServer::cmd_ClanUpd(data, std::move(onAnswer));
}

void Clans::clanUpdate(std::string_view clan_id, const Value& params, AnswerHandler onOk) {
    // The caller's params stay as they were, and the clan_id argument replaces one already in
    // them. clanAddUser("7", "12") thus sends {user_add: "12", clan_id: "7"}.
    const Value data = params.asRecord().shallowCopy();
    data.set("clan_id", clan_id);
    clanPush(data, std::move(onOk));
}

void Clans::clanAddUser(std::string_view clan_id, std::string_view ref_nick, AnswerHandler onOk) {
    clanUpdate(clan_id, Value::record({{"user_add", ref_nick}}), std::move(onOk));
}

void Clans::clanDelUser(std::string_view clan_id, std::string_view ref_nick, AnswerHandler onOk) {
    clanUpdate(clan_id, Value::record({{"user_del", ref_nick}}), std::move(onOk));
}

}  // namespace apsis

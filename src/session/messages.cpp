/*
 * Reads news through a cache and sends diary messages and delayed notices as server commands. None
 * of the senders waits for an answer: a diary message is copied into the local record at once, and
 * a notice reports only whether its command was issued.
 */
#include "session/messages.h"

#include <fmt/format.h>

#include "base/json.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "session/answer_cache.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"

namespace apsis {
namespace {

constexpr double kNoticeThrottleSec = 1800;
constexpr int kMinNoticeDelaySec = 2 * GameDBv3::TIMEOUT_HR2SEC;

AnswerCache news;

}  // namespace

void Messages::getNews(std::string_view cluster_id, AnswerHandler onOk) {
    // Settled before the read, so an empty cluster and "global" share one cache entry.
    if (cluster_id.empty()) cluster_id = "global";
    news.read(cluster_id, GameServer::cmd_GetNews, Value::record({{"cluster", cluster_id}}), std::move(onOk));
}

void Messages::sendFriendMessage(std::string_view frn_ref_nick, const Value& msg, const Value& sysmsg) {
    TUser* sender = Core::getCurrentUser();
    const Value message = Value::record({{"by_uid", sender->ref_nick},
                                         {"by_nick", sessionHooks().getUserWarNick(sender)},
                                         {"by_pic", sessionHooks().getRefpp4UserImg(sender)},
                                         {"ts", GameDBv3::getUserServerTs(sender)},
                                         {"msg", msg.valueOr(nullptr)},
                                         {"sysmsg", sysmsg.valueOr(nullptr)}});
    // The server gets the message as JSON text, while the local diary below keeps the record
    // itself.
    GameServer::cmd_AddRoMessage(Value::record({{"target_uid", frn_ref_nick}, {"text", toJson(message)}}));
    // Only looks the player up: one who is not registered here gets no local copy. New messages go
    // to the front.
    if (TUser* receiver = TUser::reestrGet(frn_ref_nick)) {
        receiver->ro_items.insert(receiver->ro_items.begin(), message);
    }
}

bool Messages::batchNotfForUser(const TUser*, std::string_view type, int secsinfuture, bool forced) {
    // A forced call skips the timer altogether, so it neither waits for the half hour nor starts a
    // new one. The shortest delay below still binds it.
    if (!forced && !zunTimeUtil::spanCheckElapsedSec("set_notf", kNoticeThrottleSec)) return false;
    if (secsinfuture < kMinNoticeDelaySec) return false;

    zunMixins::LOG(fmt::format("batchNotfForUser: {}/{}", type, secsinfuture));
    GameServer::cmd_AddNotf(Value::record({{"type", type}, {"delay", secsinfuture}}));
    return true;
}

}  // namespace apsis

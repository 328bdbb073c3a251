/*
 * Serves ladder reads from one cache and sends scores, counter steps and warehouse entries to the
 * server as commands. A read hands the cache the command to use when it lacks the ladder, while
 * writes go straight to `GameServer` and leave the cache as it was. Handlers may be empty, so the
 * wrappers test for one before calling it.
 */
#include "session/ladders.h"

#include "core/mixins.h"
#include "session/answer_cache.h"
#include "session/core.h"
#include "session/game_server.h"

namespace apsis {
namespace {

AnswerCache ladders;

AnswerHandler withCopy(AnswerHandler onOk) {
    // An empty handler stays empty, or the lambda below would call nothing.
    if (!onOk) return {};
    // The caller gets its own top-level record, so fields it sets there don't show in the answer;
    // nested values are still shared.
    return [onOk = std::move(onOk)](const Value& answer) { onOk(answer.shallowCopy()); };
}

}  // namespace

void Ladders::getLadder(std::string_view ladder_id, AnswerHandler onOk, AnswerHandler onError) {
    // This look into the cache only decides about the log line; the read below runs either way.
    if (ladders.get(ladder_id).isNil())
        zunMixins::LOG("getLadder: loading data for " + std::string(ladder_id));
    ladders.read(ladder_id, GameServer::cmd_LadderGet, Value::record({{"ladder_code", ladder_id}}),
                 std::move(onOk), std::move(onError));
}

void Ladders::cacheLadder(std::string_view ladder_id, const Value& value) {
    ladders.set(ladder_id, value);
}

Value Ladders::getCacheLadder(std::string_view ladder_id) {
    return ladders.get(ladder_id);
}

void Ladders::tapLadder(std::string_view ladder_code, double score, LadderOptions overloads) {
    // Tests whether a text was given, not what it holds: an explicitly empty one is sent as it is.
    if (!overloads.ladder_inf) overloads.ladder_inf = Core::userTagText(Core::getCurrentUser());
    const Value data = Value::record(
        {{"ladder_code", ladder_code}, {"ladder_value", score}, {"ladder_inf", overloads.ladder_inf}});
    GameServer::cmd_LadderTap(data, withCopy(std::move(overloads.onOk)));
}

void Ladders::tapLadderCounter(std::string_view ladder_code, std::string_view counter_code, double score,
                               LadderOptions overloads) {
    const Value data = Value::record(
        {{"ladder_code", ladder_code}, {"counter_id", counter_code}, {"counter_incval", score}});
    GameServer::cmd_LadderIncCnt(data, withCopy(std::move(overloads.onOk)));
}

void Ladders::sWarehGet(std::string_view cluster, AnswerHandler onOk) {
    GameServer::cmd_WarehGet(Value::record({{"cluster", cluster}}),
                             [onOk = std::move(onOk)](const Value& answer) {
                                 if (onOk) onOk(answer["value"]);
                             });
}

void Ladders::sWarehAdd(std::string_view cluster, const Value& value, std::function<void()> onOk) {
    const Value data = Value::record({{"cluster", cluster}, {"value", value}});
    GameServer::cmd_WarehAdd(data, [onOk = std::move(onOk)](const Value&) {
        if (onOk) onOk();
    });
}

}  // namespace apsis

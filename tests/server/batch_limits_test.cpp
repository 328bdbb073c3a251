// What one batch may cost: the props that it may store, its bytes and commands, and what its commands may
// read and answer.
#include "server/api/batch_limits.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

using BatchLimits = ServiceTest;

Value withProps(const Value& props) {
    return Value::record({{"props", props}});
}

// A batch answers with a list, of which this reads only the first command's answer; a refusal of
// the whole batch may be a bare record, which is read directly.
Value errorOf(const Value& answer) {
    return (answer.isList() ? answer[0] : answer)["error_code"];
}

TEST_F(BatchLimits, PropsBeyondTheirBoundAreRefusedAndNothingIsLost) {
    const ApiClient kira = join("kira");
    // One such prop fits within the bound, but two under different keys, 1,200,000 characters
    // together, do not.
    const auto half = [](const char* key) {
        return withProps(Value::record({{key, std::string(600'000, 'x')}}));
    };
    EXPECT_FALSE(kira.call("user_set", half("first")).has("error_code"));
    const Player before = service.player("kira");
    EXPECT_EQ(kira.call("user_set", half("second"))["error_code"], code(ErrorCode::kTooLarge));
    // The whole stored record is compared, so a refused user_set may neither drop the first prop
    // nor leave part of the second.
    EXPECT_EQ(service.player("kira").toStored(), before.toStored());
}

TEST_F(BatchLimits, ABatchOfTooManyCommandsOrBytesIsRefusedWhole) {
    const ApiClient kira = join("kira");
    // One command over the limit, each a small read, so that only their number can be the reason
    // for the refusal.
    const std::vector<ApiClient::Command> reads(kMaxBatchCommands + 1,
                                                {"user_get", json(R"({"uid": "kira"})")});
    EXPECT_EQ(errorOf(kira.batch(reads)), code(ErrorCode::kMalformed));

    // The text alone is as long as the whole batch may be, so the JSON and the form around it take
    // the batch over.
    const Value props = withProps(Value::record({{"big", std::string(kMaxBatchBytes, 'x')}}));
    EXPECT_EQ(errorOf(kira.batch({{"user_set", props}})), code(ErrorCode::kTooLarge));
    EXPECT_TRUE(service.player("kira").props.empty());
}

// Each of these players takes most of a megabyte, so every request for all of them reads three.
TEST_F(BatchLimits, CommandsThatWouldReadOrAnswerTooMuchAreRefusedAndOthersGoOn) {
    Value hoarders = Value::list();
    for (const char* uid : {"ann", "bob", "cid"}) {
        service.preparePlayer(uid, {.props = Value::record({{"pad", std::string(900'000, 'x')}})});
        hoarders.push(uid);
    }
    const ApiClient kira = join("kira");
    // Each command asks for 2.7 million characters of props, and the ten together for 27 million.
    const std::vector<ApiClient::Command> reads(10, {"users_get", Value::record({{"uids", hoarders}})});
    // Sent as a raw request, because the size of the response body is checked below as well as its
    // content.
    const Response response =
        send({.is_post = true, .target = "/api/batch/", .body = kira.batchForm(reads).encode()});

    const Value answers = json(response.body);
    ASSERT_EQ(answers.size(), reads.size());
    EXPECT_EQ(answers[0]["users"].size(), 3u);
    // The first command uses up so much of the batch's allowance that no later one fits, yet each
    // still gets an answer in its own place.
    for (std::size_t i = 1; i < reads.size(); ++i)
        EXPECT_EQ(answers[i]["error_code"], code(ErrorCode::kTooLarge)) << i;
    EXPECT_LT(response.body.size(), kMaxBatchAnswerBytes);
    // The bounds are the batch's: the next one reads as much again.
    EXPECT_EQ(kira.call("users_get", Value::record({{"uids", hoarders}}))["users"].size(), 3u);
}

TEST_F(BatchLimits, OthersCannotFillABoardBeyondItsBytes) {
    const ApiClient kira = join("kira");
    const ApiClient tim = join("tim");
    const Value long_message = Value::record({{"msg", std::string(2000, 'x')}});
    // Sixty messages of 2,000 characters make 120,000, while the board may take 65,536 bytes, so
    // at most 32 can stay. The answers are not checked, since only the size of the board matters
    // here.
    for (int i = 0; i < 60; ++i) {
        tim.call("user_addmsg", Value::record({{"target_uid", "kira"}, {"text", toJson(long_message)}}));
    }
    const Player kira_now = service.player("kira");
    EXPECT_LE(toJson(kira_now.diary).size(), std::size_t{64} << 10);
    // What stays is a whole message, not one cut short to fit.
    EXPECT_EQ(kira_now.diary[0]["msg"], long_message["msg"]);
}

}  // namespace
}  // namespace apsis::server

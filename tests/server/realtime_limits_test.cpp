// The real-time link's commands cost what the main API's may: a batch is bounded in its bytes, its commands
// and the bytes of its answer, so that one player's batch holds the others up for no longer; and what is the
// same for each of its commands is answered once.
#include "base/json.h"
#include "server/api/batch_limits.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

class RealtimeLimits : public ServiceTest {
protected:
    RealtimeLimits() {
        const std::string line =
            toJson(Value::record({{"text", std::string(1000, 'z')}, {"flags", std::string(2000, 'f')}}));
        for (int i = 0; i < 30; ++i) kira.realtime("chat_msg", line);
    }

    Request batchOf(const std::string& method, std::size_t count, std::string_view fields = "{}") const {
        Request request = kira.realtimeRequest(method, fields);
        const Value command = json(request.body)[0];
        const Value commands = Value::list();
        for (std::size_t i = 0; i < count; ++i) commands.push(command);
        request.body = toJson(commands);
        return request;
    }

    ApiClient kira = join("kira");
};

// The chat's roster and history are the same for each presence request of a batch, and large with the longest
// lines: only the batch's last presence request is the player's presence and answers them, so the batch's
// answer is hardly larger than one request's.
TEST_F(RealtimeLimits, OnlyTheLastPresenceRequestOfABatchCountsAndAnswersTheChat) {
    for (const char* method : {"chat_user", "chat_ping"}) {
        const Value one = json(send(batchOf(method, 1)).body)["results"][0];
        const Response response = send(batchOf(method, kMaxBatchCommands));
        const Value results = json(response.body)["results"];
        ASSERT_EQ(results.size(), kMaxBatchCommands);
        for (std::size_t i = 0; i + 1 < results.size(); ++i)
            EXPECT_EQ(results[i].size(), 1u) << i;  // Its id.
        EXPECT_EQ(results[kMaxBatchCommands - 1], one) << method;
        EXPECT_LT(response.body.size(), toJson(one).size() + kMaxBatchCommands * 32);
    }

    // Joining, then what the client says of itself later: the history still comes, and the later figures
    // stay.
    const ApiClient tim = join("tim");
    Request batch = tim.realtimeRequest("chat_user", R"({"inboy": 1})");
    const Value ping = json(tim.realtimeRequest("chat_ping", R"({"inboy": 2})").body)[0];
    ping.set("ci", 3);
    batch.body = toJson(Value::list({json(batch.body)[0], ping}));
    const Value results = json(send(batch).body)["results"];
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].has("users"));
    EXPECT_EQ(results[1]["messages"].size(), 30u);
    EXPECT_EQ(results[1]["initial"], 1);
    const Value::List users = kira.realtime("chat_ping")["users"].items();
    EXPECT_TRUE(std::ranges::any_of(users, [](const Value& user) {
        return user["user_info"]["ref_nick"] == "tim" && user["user_info"]["inboy"] == 2;
    }));
}

TEST_F(RealtimeLimits, ABatchOfTooManyBytesOrCommandsIsRefusedWhole) {
    const std::string padding = toJson(Value::record({{"pad", std::string(kMaxBatchBytes, 'x')}}));
    EXPECT_EQ(send(batchOf("chat_ping", 1, padding)).status, Status::kTooLarge);
    EXPECT_EQ(send(batchOf("chat_ping", kMaxBatchCommands + 1)).status, Status::kBadRequest);
    EXPECT_EQ(send(batchOf("chat_ping", kMaxBatchCommands)).status, Status::kOk);
}

}  // namespace
}  // namespace apsis::server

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

// The chat's roster and history are the same for each request of a batch, and large with the longest lines:
// they go out once, and the batch's answer is hardly larger than one request's.
TEST_F(RealtimeLimits, ABatchAnswersTheChatOnceHoweverManyAskForIt) {
    for (const char* method : {"chat_user", "chat_ping"}) {
        const Value one = json(send(batchOf(method, 1)).body)["results"][0];
        const Response response = send(batchOf(method, kMaxBatchCommands));
        const Value results = json(response.body)["results"];
        ASSERT_EQ(results.size(), kMaxBatchCommands);
        EXPECT_EQ(results[0]["users"].size(), one["users"].size());
        EXPECT_EQ(results[0]["messages"].size(), one["messages"].size()) << method;
        for (std::size_t i = 1; i < results.size(); ++i) {
            EXPECT_FALSE(results[i].has("ce") || results[i].has("users") || results[i].has("messages")) << i;
        }
        // Besides the first, an id each.
        EXPECT_LT(response.body.size(), toJson(one).size() + kMaxBatchCommands * 32);
    }
    EXPECT_EQ(json(send(batchOf("chat_user", 1)).body)["results"][0]["messages"].size(), 30u);
}

TEST_F(RealtimeLimits, ABatchOfTooManyBytesOrCommandsIsRefusedWhole) {
    const std::string padding = toJson(Value::record({{"pad", std::string(kMaxBatchBytes, 'x')}}));
    EXPECT_EQ(send(batchOf("chat_ping", 1, padding)).status, Status::kTooLarge);
    EXPECT_EQ(send(batchOf("chat_ping", kMaxBatchCommands + 1)).status, Status::kBadRequest);
    EXPECT_EQ(send(batchOf("chat_ping", kMaxBatchCommands)).status, Status::kOk);
}

}  // namespace
}  // namespace apsis::server

// The real-time link's commands cost what the main API's may: a batch is bounded in its bytes, its commands
// and the bytes of its answer, so that one player's batch holds the others up for no longer.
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

// Each of these answers the chat's history, which the longest lines make large.
TEST_F(RealtimeLimits, AnAnswerStopsAtTheBoundAndEveryCommandAfterIsRefused) {
    const Response response = send(batchOf("chat_user", kMaxBatchCommands));
    EXPECT_LE(response.body.size(), kMaxBatchAnswerBytes + kMaxBatchCommands * 100);
    const Value results = json(response.body)["results"];
    ASSERT_EQ(results.size(), kMaxBatchCommands);
    std::size_t answered = 0;
    while (answered < results.size() && !results[answered].has("ce")) ++answered;
    EXPECT_GT(answered, 10u);
    EXPECT_LT(answered, kMaxBatchCommands);
    for (std::size_t i = answered; i < results.size(); ++i)
        EXPECT_EQ(results[i]["ce"], code(ErrorCode::kTooLarge)) << i;
}

TEST_F(RealtimeLimits, ABatchOfTooManyBytesOrCommandsIsRefusedWhole) {
    const std::string padding = toJson(Value::record({{"pad", std::string(kMaxBatchBytes, 'x')}}));
    EXPECT_EQ(send(batchOf("chat_ping", 1, padding)).status, Status::kTooLarge);
    EXPECT_EQ(send(batchOf("chat_ping", kMaxBatchCommands + 1)).status, Status::kBadRequest);
    EXPECT_EQ(send(batchOf("chat_ping", kMaxBatchCommands)).status, Status::kOk);
}

}  // namespace
}  // namespace apsis::server

/*
 * Checks the provider that gathers commands and sends them as one signed post per period. The
 * tests queue commands, let time pass or flush by hand, then answer a chosen batch and read which
 * commands succeeded, failed or stayed open. A command is matched to its answer by id, not by
 * batch, so a late answer can settle an earlier command. Failures of a whole batch are told apart
 * by their error code.
 */
#include "net/data_provider_nodra.h"
#include "net_fixture.h"
#include "support/deflate.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPeriodMs = 1500;

class MainApi : public NetTest {
protected:
    // The id is set first, since it becomes the start of the "payload_uniq" value of the batches.
    void start(NodraHooks hooks = {}, std::string url = "http://game/api/") {
        api->instance_uniq_id = "idkirats1";
        api->initProvider(std::move(url), kPeriodMs, std::move(hooks));
    }

    void ask(const std::string& method, const Value& data = {}) {
        // Records the error code as text after the outcome, so a code of 0 reads "failed 0" and an
        // absent one leaves the outcome alone.
        const auto note_code = [this](std::string outcome) {
            return [this, outcome](const Value& entry) {
                heard.push_back(outcome + entry["error_code"].textOr());
            };
        };
        api->makeRequest(method, data, note_code(method + " ok"), note_code(method + " failed "));
    }

    // Ids run through the process, so a test reads them from what was sent.
    int idOf(std::size_t batch, int index) const { return payload(batch)[index]["i"].toInt(); }
    Value payload(std::size_t batch) const { return parseJson(sent.at(batch).form().get("payload")); }

    Ref<DataProvider_Nodra> api = make<DataProvider_Nodra>();
};

TEST_F(MainApi, OnePeriodsCommandsLeaveAsOneSignedPost) {
    zunMixins::HOST_SETUPS.setupUrlRequest = [](HttpRequest& request) { request.use_cache = false; };
    start({.signCommand = [](const Value& entry) -> Value {
               // Signing happens at the flush, not when the command is queued. The signature
               // therefore includes "late", which the test adds only after asking.
               if (entry["m"] == "user_set") entry.set("_t", toJson(entry["d"]));
               // Returning null removes the command: it is not sent and not counted as open.
               return entry["m"] == "withdrawn" ? nullptr : entry;
           },
           .signRequest =
               [](const HttpRequest&, Form& fields) {
                   fields.set("h1", "kira");
                   // The post leaves in spite of this result, and with the field set here.
                   return false;
               }});
    pass(2 * kPeriodMs + 100);
    // Periods with an empty queue send nothing.
    EXPECT_THAT(sent, IsEmpty());

    const Value data = Value::record();
    ask("withdrawn");
    ask("user_set", data);
    ask("user_get");
    data.set("late", "да");
    pass(kPeriodMs);

    ASSERT_EQ(sent.size(), 1u);
    // The address takes the name of the first command that is left, here "user_set" because
    // "withdrawn" is gone.
    EXPECT_EQ(sent[0].request.url, "http://game/api/user_set/");
    EXPECT_FALSE(sent[0].request.use_cache);
    EXPECT_EQ(sent[0].form().get("payload_uniq"), "idkirats1_1");
    EXPECT_EQ(sent[0].form().get("h1"), "kira");
    EXPECT_EQ(
        sent[0].form().get("payload"),
        fmt::format(
            R"([{{"i":{},"m":"user_set","d":{{"late":"да"}},"_t":"{{\"late\":\"да\"}}"}},{{"i":{},"m":"user_get","d":null}}])",
            idOf(0, 0), idOf(0, 0) + 1));
    EXPECT_EQ(api->statRequests(), 2);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(MainApi, AnAnswerSettlesWhatItNamesInSendingOrderThenPushes) {
    start({.onServerCommand = note("push")});
    for (const char* method : {"a", "b", "c"}) ask(method);
    // The extra 50 ms make sure the first batch has left, so "d" goes into the second one.
    pass(kPeriodMs + 50);
    ask("d");
    pass(kPeriodMs);

    answer(0,
           {.body = fmt::format(
                R"([{{"i":-1}},{{"i":{1},"error_code":0}},null,7,{{"i":{0}}},{{"i":{0},"error_code":-5}}])",
                idOf(0, 0), idOf(0, 1))});
    // The answer names b before a, yet the handlers run in sending order. A code of 0 still counts
    // as failure. The second entry for a is ignored because a is already settled, null and 7 are
    // skipped, and the unknown id -1 becomes a push after all the rest.
    EXPECT_THAT(takeHeard(), ElementsAre("a ok", "b failed 0", R"(push {"i":-1})"));
    // Still open are c, which the answer did not name, and d. A list of methods counts only those
    // named, so an empty list gives 0.
    EXPECT_EQ(api->statRequests(), 2);
    EXPECT_EQ(api->statRequests(parseJson(R"({"methods":["c","x"]})")), 1);
    EXPECT_EQ(api->statRequests(parseJson(R"({"methods":[]})")), 0);

    // The compressed answer to the second batch also settles c from the first. A null error code
    // counts as success.
    answer(1, {.body = deflatedForTest(
                   fmt::format(R"([{{"i":{}}},{{"i":{},"error_code":null}}])", idOf(1, 0), idOf(0, 2)))});
    EXPECT_THAT(takeHeard(), ElementsAre("c ok", "d ok"));
}

TEST_F(MainApi, ABadAnswerFailsItsOwnBatchOrNothing) {
    // An empty code means that nobody is told and the batch stays open. A code of 0 for the whole
    // answer is no failure, unlike one inside an entry.
    const std::pair<HttpResponse, std::string> cases[] = {
        {HttpResponse::failure(HttpError::kIo, "down"), "-1004"},
        {HttpResponse::failure(HttpError::kSecurity, "forged"), "-1005"},
        {{.status = 502}, "-1004"},
        {{.body = R"([{"i":)"}, "-1007"},
        {{.body = " []"}, "-1007"},
        {{.body = "<html>"}, "-1007"},
        {{.body = deflatedForTest("[1,2,3,4,5,6]").substr(0, 5)}, "-1007"},
        {{.body = R"({"error_code":-210})"}, "-210"},
        {{.body = R"({"error_code":0})"}, ""},
        {{.body = "{}"}, ""},
        {{.body = deflatedForTest("5")}, ""},
        {{.body = ""}, ""},
    };
    start();
    // This batch is never answered. If a bad answer failed more than its own batch, "earlier"
    // would appear in the first failing round.
    ask("earlier");
    api->handleCmdQueue();
    machine.poll();
    for (const auto& [response, code] : cases) {
        ask("x");
        api->handleCmdQueue();
        // The new post is not in sent yet, so the present size is the index it will get. answer()
        // polls before it looks it up.
        answer(sent.size(), response);
        EXPECT_EQ(takeHeard(), code.empty() ? std::vector<std::string>{} : std::vector{"x failed " + code})
            << response.body;
    }
    EXPECT_THAT(core.fatals, IsEmpty());
}

TEST_F(MainApi, WhatAnInstantFailureQueuesLeavesWithTheNextFlush) {
    start({}, "???");
    // The handler runs in the middle of the flush and queues "second". That command has to wait
    // for the next period instead of joining or being lost, so one is still open after the first.
    api->makeRequest("first", {}, {}, [this](const Value&) { ask("second"); });
    pass(kPeriodMs + 50);
    EXPECT_EQ(api->statRequests(), 1);
    pass(kPeriodMs);
    EXPECT_THAT(heard, ElementsAre("second failed -1002"));
}

}  // namespace
}  // namespace apsis

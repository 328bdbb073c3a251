/*
 * Sends single requests through the JSON provider and plays the server by hand. The tests cover
 * how address and form fields are built, how queued requests are spaced in time, and whether an
 * answer ends in the success handler, the error handler or a fatal error. Handlers write to one
 * list, which is emptied between rounds so that each check sees only its own outcome.
 */
#include "net/data_provider_json.h"
#include "net_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class JsonApi : public NetTest {
protected:
    JsonApi() {
        // The hook runs before sending and can change the fields. Returning false stops the
        // request.
        api->setup({"http://game/host/", [](const HttpRequest& request, Form& fields) {
                        fields.set("uid", "kira");
                        return !request.url.ends_with("forbidden/");
                    }});
    }

    // An immediate request skips the spaced queue, and the poll passes it to the network, so
    // afterwards it is the last entry of sent. An empty url leaves the address from setup in
    // place.
    void askNow(std::string_view method, AnswerHandler on_error, std::string url = {}) {
        api->request(method,
                     {.api_url = url, .onComplete = note("ok"), .onError = on_error, .request_now = true});
        machine.poll();
    }

    Ref<DataProvider_JSON> api = make<DataProvider_JSON>();
};

TEST_F(JsonApi, FormsAddressAndFieldsAndSpacesItsRequests) {
    api->makeRequest("info", Value::record({{"uid", "other"}, {"method", "mine"}, {"n", 2}}));
    api->makeRequest("", {});
    api->makeRequest("third", {});
    // Asked for last but sent second, because it does not wait behind the queued ones.
    api->request("admin_warn", {.api_url = "http://loader/", .request_now = true});
    pass(1200);

    std::vector<std::string> starts;
    for (const Exchange& each : sent)
        starts.push_back(fmt::format("{} {}", each.tick_ms / 100 * 100, each.request.url));
    EXPECT_THAT(starts, ElementsAre("0 http://game/host/info/", "0 http://loader/admin_warn/",
                                    "500 http://game/host/", "1000 http://game/host/third/"));
    // The caller's "method" replaces the name of the request, and the hook's uid replaces the
    // caller's "other" without moving the field.
    EXPECT_EQ(sent[0].request.body, "method=mine&uid=kira&n=2");

    askNow("forbidden", note("err"));
    EXPECT_EQ(sent.size(), 4u);
    // A request stopped by the hook ends silently: neither handler is called.
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(JsonApi, RoutesAnswersAndFailures) {
    const struct {
        HttpResponse response;
        const char* with_error_handler;
        const char* without;
        // Expected texts are prefixes, and an empty one means that no handler runs. A null error
        // counts as success, but an empty string or a zero code is an error because it is present.
        // Without an error handler such an answer goes to the success handler, whereas a failed
        // connection is dropped.
        std::size_t fatals;
    } cases[] = {
        {{.body = ""}, "ok {}", "ok {}", 0},
        {{.body = R"({"error":null})"}, "ok {", "ok {", 0},
        {{.body = R"({"error":""})"}, "err {", "ok {", 0},
        {{.body = R"({"error_code":0})"}, "err {", "ok {", 0},
        {{.status = 500}, R"(err {"error":"ioError","text":"Connection error occured [)", "", 0},
        {{.body = "<html>"}, R"(err {"error":"ioError","text":"Error parsing JSON"})", "", 1},
        {{.status = 204}, "", "", 1},
    };
    for (const auto& [response, with_error_handler, without, fatals] : cases) {
        for (const bool has_handler : {true, false}) {
            // Each round counts its own errors, so those of the round before have to go first.
            core.fatals.clear();
            askNow("info", has_handler ? note("err") : nullptr);
            answer(sent.size() - 1, response);
            const std::string expected = has_handler ? with_error_handler : without;
            if (expected.empty()) {
                EXPECT_THAT(takeHeard(), IsEmpty());
            } else {
                EXPECT_THAT(takeHeard(), ElementsAre(StartsWith(expected)));
            }
            ASSERT_EQ(core.fatals.size(), fatals) << response.body;
            if (fatals > 0) EXPECT_EQ(core.fatals[0].error_code, -1007);
        }
    }
    askNow("info", note("err"), "???");
    EXPECT_THAT(heard,
                ElementsAre(StartsWith(R"(err {"error":"ioError","text":"Failed to start request #15:)")));
}

TEST_F(JsonApi, ABadAnswerToAReportRaisesNoFurtherOne) {
    for (const HttpResponse& response : {HttpResponse{.body = "<html>"}, {.status = 204}, {.status = 500}}) {
        // The first two answers raise a fatal error for "info". Here they must not, or a failing
        // report would set off another report without end.
        askNow("admin_warn", nullptr);
        answer(sent.size() - 1, response);
    }
    EXPECT_THAT(core.fatals, IsEmpty());
}

}  // namespace
}  // namespace apsis

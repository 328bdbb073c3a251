/*
 * Calls UrlPoster and reads the results from what NetTest gathers: requests in sent, callbacks in
 * heard, log lines in core.logs. The tests answer the gathered requests themselves, so each
 * decides when and how the server replies.
 */
#include "net/url_poster.h"

#include "net_fixture.h"
#include "scene/stage.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Poster = NetTest;

TEST_F(Poster, TheOptionsChooseTheMethodAndTheFieldsTheBody) {
    UrlPoster::postUrl("http://a/", Value::record({{"n", 1.5}, {"t", "x&y"}}));
    UrlPoster::postUrl_CB1("http://b/", R"([{"a":"%"}])", {.usePost = true});
    // onServerData turns the body into the value that onServerAnswer gets, so "four" arrives as 4.
    UrlPoster::postUrl_CB1(
        "http://c/", {},
        {.onServerAnswer = note("answer"), .onServerData = [](auto& body) { return body.size(); }});
    answerLast("four");

    EXPECT_EQ(sent[0].request.method, HttpMethod::kPost);
    EXPECT_EQ(sent[0].request.body, "n=1.5&t=x%26y");
    EXPECT_EQ(sent[1].request.body, R"([{"a":"%"}])");
    EXPECT_EQ(sent[2].request.method, HttpMethod::kGet);
    EXPECT_EQ(sent[2].request.url, "http://c/");
    EXPECT_THAT(heard, ElementsAre("answer 4"));

    // The first post has no callbacks, so its failure shows only in the log; the successful answer
    // before it left no line there.
    answer(0, {.status = 500});
    EXPECT_THAT(core.logs, ElementsAre("UrlPoster: response received, e=[ioError: HTTP status 500]"));
}

TEST_F(Poster, ARequestThatCannotStartIsLoggedAndFailsOnce) {
    int failures = 0;
    UrlPoster::postUrl_CB1("???", {}, {.onError = [&](const HttpResponse&) { ++failures; }});
    pass(100);
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(core.logs, ElementsAre(HasSubstr("LOADER FAILED:")));
}

TEST_F(Poster, JsonAnswersGoByTheirErrorKey) {
    const struct {
        const char* body;
        bool has_error_handler;
        const char* expected;
    } cases[] = {
        {R"({"error":"no"})", true, R"(err "no")"},
        {R"({"error":"no"})", false, R"(ok {"error":"no"})"},
        {R"({"error":0})", true, "ok {"},
        {R"({"error":""})", true, "ok {"},
        {"null", true, "ok null"},
        {"{", true, "err \""},
    };
    // A handler for errors gets the value of the error key alone; without one, the whole answer
    // goes to ok. An error of 0 counts as none, and text that is not JSON reaches err as a
    // message.
    for (const auto& [body, has_error_handler, expected] : cases) {
        UrlPoster::postUrl_getJSON_CB1("http://a/", {}, note("ok"),
                                       has_error_handler ? note("err") : nullptr);
        answerLast(body);
        EXPECT_THAT(takeHeard(), ElementsAre(testing::StartsWith(expected))) << body;
    }
}

TEST_F(Poster, AHitNeedsAStageAndExtendsTheQuery) {
    const auto stage = make<Stage>(100, 100);
    EXPECT_FALSE(UrlPoster::statUrl(nullptr, "http://s/"));
    UrlPoster::statUrl(stage.get(), "http://s/hit", "a=1");
    UrlPoster::statUrl(stage.get(), "http://s/hit?v=1", "a=1");
    machine.poll();
    // The call without a stage sent nothing, hence two requests for three calls.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].request.url, "http://s/hit?a=1");
    EXPECT_EQ(sent[1].request.url, "http://s/hit?v=1&a=1");
}

}  // namespace
}  // namespace apsis

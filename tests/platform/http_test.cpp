/*
 * Tests the HTTP client in three ways. RealHttp sends real requests to a local Peer, and its
 * fetch() polls until the answer is there; the machine's storage lies in a temporary folder, and
 * cached answers age by the manual clock. The HttpCache test opens such a store directly, and the
 * RoutedHttp tests answer from functions within the process. Answers are delivered by poll(), so
 * nothing is heard until a test polls.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/json.h"
#include "peer.h"
#include "platform/desktop/http_cache.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

using testing::HasSubstr;

class RealHttp : public testing::Test {
protected:
    HttpResponse fetch(HttpRequest request, HttpListener listener = {}) {
        std::optional<HttpResponse> result;
        listener.on_done = [&](HttpResponse response) { result = std::move(response); };
        machine.http().send(std::move(request), std::move(listener));
        // A caller has the request's id only after send returns, so an answer from inside it would
        // come too early.
        EXPECT_FALSE(result) << "answered from inside send";
        EXPECT_TRUE(pollUntil([&] { return result.has_value(); }));
        return result.value();
    }

    std::string at(std::string_view target) const { return peer.url("http", target); }

    ManualClock clock;
    TempFolder folder;
    Peer peer;
    // Reads folder.path() while being built, so folder has to be declared before it; it is also
    // destroyed first, while the folder object still exists.
    HeadlessPlatform machine{{.real_network = true, .storage_folder = folder.path()}};
};

TEST_F(RealHttp, CarriesQueriesFormsAndRawBodies) {
    const Form form{{"text", "a&b=c +%\nпривет"}, {"empty", ""}};
    const Value fields = Value::record({{"text", form.get("text")}, {"empty", ""}});

    HttpRequest get{.url = at("/echo")};
    // The same call puts the fields in the query of a GET and in the body of a POST, so the method
    // is set before it.
    get.attachForm(form);
    EXPECT_EQ(parseJson(fetch(get).body)["query"], fields);

    HttpRequest post{.url = at("/echo?кто=я и ты"), .method = HttpMethod::kPost};
    post.attachForm(form);
    const Value echo = parseJson(fetch(post).body);
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["form"], fields);
    EXPECT_EQ(echo["query"]["кто"], "я и ты");

    const std::string raw("[1,\0]", 5);
    EXPECT_EQ(parseJson(fetch({at("/echo"), HttpMethod::kPost, raw, "text/plain"}).body)["body"], raw);
    EXPECT_EQ(parseJson(fetch({at("/redirect?to=/echo")}).body)["method"], "GET");
}

TEST_F(RealHttp, UploadsAFileWithProgress) {
    HttpRequest request{.url = at("/echo")};
    request.attachFile("upload", "my \"face\"\r\n.png", std::string(300'000, 'p'));
    HttpProgress sent;
    const Value echo = parseJson(fetch(request, {.on_upload = [&](HttpProgress now) { sent = now; }}).body);

    const std::string boundary = echo["type"].text().substr(echo["type"].text().find('=') + 1);
    // The quotes and the line break in the file name must arrive as %22 and %0D%0A, or they would
    // end the quoted name and the header line.
    EXPECT_THAT(echo["body"].text(),
                testing::StartsWith("--" + boundary +
                                    "\r\nContent-Disposition: form-data; name=\"upload\"; "
                                    "filename=\"my%20%22face%22%0D%0A.png\"\r\n"));
    EXPECT_THAT(echo["body"].text(), testing::EndsWith("ppp\r\n--" + boundary + "--\r\n"));
    // Progress counts the whole body with its boundaries, not just the 300,000 bytes of the file.
    EXPECT_EQ(sent.done, request.body.size());
    EXPECT_EQ(sent.total, request.body.size());
}

TEST_F(RealHttp, ReportsEachWayToFail) {
    const struct {
        std::string url;
        HttpError error;
        std::string reason;
    } cases[] = {
        {at("/missing"), HttpError::kIo, "404"},
        {at("/cut"), HttpError::kIo, "partial"},
        {at("/bomb"), HttpError::kIo, "too large"},
        {at("/redirect?to=file:///etc/passwd"), HttpError::kSecurity, "protocol"},
        {peer.url("https", "/echo"), HttpError::kSecurity, "certificate"},
        {"http://127.0.0.1:1/", HttpError::kIo, "connect"},
        {"gopher://127.0.0.1/", HttpError::kIo, "invalid address"},
        {"file:///no/such/file", HttpError::kIo, "No such file"},
        {"file:///dev/zero", HttpError::kIo, "/dev/zero"},
    };
    // /dev/zero never ends, so it has to be refused rather than read. The redirect to a file is a
    // security error although the first address was allowed.
    for (const auto& [url, error, reason] : cases) {
        const HttpResponse response = fetch({url});
        EXPECT_EQ(response.error, error) << url;
        EXPECT_THAT(response.error_text, HasSubstr(reason)) << url;
    }
}

TEST_F(RealHttp, OnlySilenceTimesOut) {
    EXPECT_EQ(fetch({.url = at("/silent"), .idle_timeout_ms = 100}).error_text, "timed out");

    std::set<std::size_t> steps;
    const HttpResponse slow = fetch({.url = at("/trickle"), .idle_timeout_ms = 800},
                                    {.on_download = [&](HttpProgress now) { steps.insert(now.done); }});
    EXPECT_EQ(slow.body, "xxxxxxxxxx");
    // More than one size means that progress was told before the body was complete.
    EXPECT_GT(steps.size(), 1u);
}

TEST_F(RealHttp, ACancelledRequestIsNeverHeardOf) {
    const auto id = machine.http().send({at("/echo")}, {.on_done = [](HttpResponse) { ADD_FAILURE(); }});
    // Lets the client work on the request before it is cancelled. The fetch below then keeps
    // polling, which gives a wrongly delivered answer the time to fail the test.
    machine.poll();
    machine.http().cancel(id);
    EXPECT_TRUE(fetch({at("/trickle")}).ok());
}

TEST_F(RealHttp, TheCacheFollowsTheHeaders) {
    constexpr const char* kNoon = "Wed, 15 Jan 2025 12:00:00 GMT";
    const struct {
        Form headers;
        std::string bodies;  // At once, again, and after two minutes; "1" is the first answer.
    } cases[] = {
        {{}, "123"},
        {{{"Cache-Control", "public, Max-Age=60"}}, "112"},
        {{{"Cache-Control", "max-age=60"}, {"Age", "60"}}, "123"},
        {{{"Cache-Control", "max-age=60, no-store"}, {"ETag", "a"}}, "123"},
        {{{"Cache-Control", "max-age=60, no-cache"}}, "123"},
        {{{"Date", kNoon}, {"Expires", "Wed, 15 Jan 2025 12:01:00 GMT"}}, "112"},
        {{{"ETag", "\"v1\""}}, "111"},
        {{{"Last-Modified", kNoon}}, "111"},
    };
    // "112" is one answer used twice and a new one after two minutes, when its 60 seconds are
    // over. An Age of 60 uses up the same max-age at once, no-store wins over an ETag, and an
    // Expires one minute after Date acts like max-age=60. With only an ETag or Last-Modified, the
    // first body still serves all three times.
    for (const auto& [headers, bodies] : cases) {
        const HttpRequest request{at("/counted?" + headers.encode())};
        std::string seen = fetch(request).body;
        seen += fetch(request).body;
        clock.advance(2 * kMsPerMinute);
        EXPECT_EQ(seen + fetch(request).body, bodies) << request.url;
    }
}

TEST_F(RealHttp, PostsAndUncachedRequestsNeitherReadNorFillTheCache) {
    const std::string url = at("/counted?Cache-Control=max-age%3D60");
    const HttpRequest post{.url = url, .method = HttpMethod::kPost};
    const HttpRequest uncached{.url = url, .use_cache = false};
    std::string seen;
    // The plain GET comes third, stores answer 3 and reads it back at the end; the post and the
    // uncached request in between reach the server as 4 and 5 and do not replace it.
    for (const HttpRequest& request : {post, uncached, HttpRequest{url}, post, uncached, HttpRequest{url}}) {
        seen += fetch(request).body;
    }
    EXPECT_EQ(seen, "123453");
}

TEST(HttpCache, OutlivesTheProcessButNotDamageOrItsCapacity) {
    const TempFolder folder;
    // Each use makes a new HttpCache on the same folder, so only what is on disk carries over.
    HttpCache(folder.path()).store("http://a/", {{"etag", "x"}}, {.body = "line\nline"});
    EXPECT_EQ(HttpCache(folder.path()).find("http://a/").value().body, "line\nline");

    const auto file = std::filesystem::directory_iterator(folder.path())->path();
    // One byte less must make the entry unusable, not shorten its body.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    EXPECT_FALSE(HttpCache(folder.path()).find("http://a/"));

    HttpCache(folder.path(), 10);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(RoutedHttp, RunsOnVirtualTime) {
    ManualClock clock;
    HeadlessPlatform machine;
    machine.http().latency_ms = 50;
    machine.http().route("http://game/", [](const HttpRequest&) { return HttpResponse{.status = 500}; });
    machine.http().route("http://game/api", [](const HttpRequest&) { return HttpResponse{.body = "api"}; });
    machine.http().routeDeferred("http://game/never", [](const HttpRequest&, HeadlessHttp::Reply) {});

    std::vector<std::string> heard;
    for (const char* url : {"http://game/never", "http://game/api/x", "http://game/x", "http://other/"}) {
        machine.http().send(
            {.url = url, .idle_timeout_ms = 100}, {.on_done = [&](HttpResponse response) {
                heard.push_back(fmt::format("{} {}{}", clock.tickMs(), response.body, response.error_text));
            }});
    }
    // Time goes in steps of 10 ms, so the timeout of 100 is noticed at 110. The address under /api
    // fits two routes and gets the longer one, though the shorter was added first.
    for (; machine.http().pendingCount() > 0; clock.advance(10)) machine.poll();
    EXPECT_THAT(heard, testing::ElementsAre("50 api", "50 HTTP status 500", "50 connection refused",
                                            "110 timed out"));
}

TEST(RoutedHttp, AListenerThatThrowsLosesNobodyElsesAnswer) {
    HeadlessPlatform machine;
    bool heard = false;
    machine.http().send({"http://a/"}, {.on_done = [](HttpResponse) { throw std::runtime_error("bug"); }});
    machine.http().send({"http://b/"}, {.on_done = [&](HttpResponse) { heard = true; }});
    EXPECT_THROW(machine.poll(), std::runtime_error);
    // The exception left the first poll(), and the answer for the second request must still be
    // waiting for this one.
    machine.poll();
    EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace apsis

// apsis-server itself, through real sockets and the game's own HTTP and WebSocket clients.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "base/clock.h"
#include "core/settings.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/inflate.h"
#include "server/api_client.h"
#include "server/secrets.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

using testing::HasSubstr;

class Program : public testing::Test {
protected:
    // The clients sign as the server would, with the secrets that it has made beside its database.
    Program() {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        loadSecrets(database);
    }

    std::string address(std::string_view scheme, std::string_view target) const {
        return fmt::format("{}://127.0.0.1:{}{}", scheme, server->port, target);
    }

    void waitUntil(const std::function<bool()>& condition) {
        if (!waitAtMost(kMsPerMinute, condition)) throw std::runtime_error("the server is silent");
    }
    bool waitAtMost(std::int64_t ms, const std::function<bool()>& condition) {
        const std::int64_t deadline = currentClock().tickMs() + ms;
        while (!condition()) {
            if (currentClock().tickMs() > deadline) return false;
            platform.poll();
            std::this_thread::yield();
        }
        return true;
    }

    void start(const Request& request, std::function<void(HttpResponse)> on_done) {
        const HttpMethod method = request.is_post ? HttpMethod::kPost : HttpMethod::kGet;
        platform.http().send({.url = address("http", request.target),
                              .method = method,
                              .body = request.body,
                              .content_type = request.content_type},
                             {.on_done = std::move(on_done)});
    }

    Response send(const Request& request) {
        const auto answer = std::make_shared<std::optional<HttpResponse>>();
        start(request, [answer](HttpResponse response) { *answer = std::move(response); });
        waitUntil([&] { return answer->has_value(); });
        return {.status = static_cast<Status>((*answer)->status), .body = (*answer)->body};
    }

    ApiClient join(const std::string& uid) {
        ApiClient client(std::bind_front(&Program::send, this), uid);
        client.logIn();
        return client;
    }

    // Its messages are appended to `heard`.
    std::unique_ptr<WebSocket> subscribe(const ApiClient& client, const Value& heard) {
        auto socket =
            std::make_unique<WebSocket>(SocketAddress{address("ws", client.subscription()), "*", "rtapi"},
                                        SocketListener{.on_message = [heard](const SocketMessage& message) {
                                            heard.push(json(message.data));
                                        }});
        socket->connect();
        waitUntil([&] { return socket->state() != WebSocket::State::kConnecting; });
        return socket;
    }

    TempFolder folder;
    std::string database = folder / "records" / "server.db";
    std::optional<ServerProcess> server{database};
    HeadlessPlatform platform{{.real_network = true}};
};

TEST_F(Program, TwoClientsSeeEachOtherWhileOthersStall) {
    const RawConnection stalled(server->port, "POST /api/ HTTP/1.1\r\nContent-Length: 100\r\n\r\nhalf");
    RawConnection(server->port, "GET /config/?method=load_gd_zip HTTP/1.1\r\n\r\n");
    const Value config = json(*inflateRaw(send({.target = "/config/?method=load_gd_zip"}).body));
    EXPECT_EQ(config["url_base"], address("http", "/"));

    const ApiClient kira = join("kira");
    const ApiClient tim = join("Тим");
    const Value kira_heard = Value::list();
    const Value tim_heard = Value::list();
    const auto kira_socket = subscribe(kira, kira_heard);
    kira.realtime("chat_user");
    const auto tim_socket = subscribe(tim, tim_heard);
    EXPECT_EQ(tim.realtime("chat_user")["users"].size(), 2u);
    tim.realtime("chat_msg", R"({"text": "Привет"})");

    waitUntil([&] { return kira_heard.size() == 3 && tim_heard.size() == 2; });
    EXPECT_EQ(kira_heard[1]["user_add"], "rt1Тим");
    EXPECT_EQ(kira_heard[2]["msg_add"]["text"], "Привет");
    EXPECT_EQ(tim_heard[1], kira_heard[2]);

    EXPECT_EQ(server->end(SIGTERM), 0);
    waitUntil([&] { return kira_socket->state() == WebSocket::State::kClosed; });
}

// The game that started the server has quit, and the other player plays on: the hang-up that the starter's
// script then sends stops the server only when that player has left.
TEST_F(Program, AHangUpStopsTheServerOnlyOnceTheLastPlayerHasLeft) {
    constexpr std::int64_t kLongerThanTheGraceMs = 6 * kMsPerSecond;
    const ApiClient tim = join("tim");
    auto socket = subscribe(tim, Value::list());
    server->signal(SIGHUP);
    EXPECT_FALSE(waitAtMost(kLongerThanTheGraceMs, [&] { return server->hasEnded(); }));
    EXPECT_EQ(tim.realtime("chat_user")["users"].size(), 1u);

    socket.reset();
    EXPECT_TRUE(waitAtMost(2 * kLongerThanTheGraceMs, [&] { return server->hasEnded(); }));
    EXPECT_EQ(server->end(0), 0);
}

// Any page that the player opens in a browser can send these to the server on the player's machine.
TEST_F(Program, AnotherSitesPageNeitherListensNorSpeaksNorSilences) {
    const ApiClient kira = join("kira");
    const ApiClient tim = join("tim");
    const Value kira_heard = Value::list();
    const Value tim_heard = Value::list();
    const auto kira_socket = subscribe(kira, kira_heard);
    const auto tim_socket = subscribe(tim, tim_heard);
    const auto hears = [](const Value& heard, std::string_view text) {
        return std::ranges::any_of(heard.items(),
                                   [&](const Value& each) { return each["msg_add"]["text"] == text; });
    };

    const std::string from_page =
        fmt::format("Host: 127.0.0.1:{}\r\nOrigin: http://evil.example\r\n", server->port);
    const std::string upgrade = kWebSocketUpgradeFields;
    const RawConnection listener(server->port, "GET /rt/sub?rtslots=" + kira.channel() +
                                                   "/rt1_chat HTTP/1.1\r\n" + from_page + upgrade);
    EXPECT_THAT(listener.readLine(), HasSubstr("403"));
    EXPECT_THAT(
        RawConnection(server->port, "GET " + kira.subscription() + " HTTP/1.1\r\n" + from_page + upgrade)
            .readLine(),
        HasSubstr("403"))
        << "even with the credential";

    const std::string line = toJson(Value::list({Value::record(
        {{"ci", 2}, {"cm", "chat_msg"}, {"ref_nick", "kira"}, {"host_id", "HEXLUME"}, {"text", "Я Кира"}})}));
    const RawConnection speaker(server->port,
                                fmt::format("POST /rt/exec?di=rt1 HTTP/1.1\r\n{}Content-Type: text/plain\r\n"
                                            "Content-Length: {}\r\n\r\n{}",
                                            from_page, line.size(), line));
    EXPECT_THAT(speaker.readLine(), HasSubstr("403"));

    tim.realtime("chat_msg", R"({"text": "Привет"})");
    EXPECT_TRUE(waitAtMost(5 * kMsPerSecond, [&] { return hears(kira_heard, "Привет"); })) << "silenced";
    EXPECT_TRUE(hears(tim_heard, "Привет"));
    EXPECT_FALSE(hears(tim_heard, "Я Кира"));
}

TEST_F(Program, BadRequestsGetAnErrorAnswer) {
    const std::string upgrade = std::string(" HTTP/1.1\r\nHost: a\r\n") + kWebSocketUpgradeFields;
    for (const auto& [request, status] : std::initializer_list<std::pair<std::string, const char*>>{
             {"\x16\x03\x01 nonsense\r\n\r\n", "400"},
             {"DELETE /items/coin.png HTTP/1.1\r\n\r\n", "400"},
             {"GET /" + std::string(100'000, 'a') + " HTTP/1.1\r\n\r\n", "400"},
             {"POST /api/ HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", "413"},
             {"GET /../embedded/settings.json HTTP/1.1\r\n\r\n", "404"},
             {"GET /rt/sub?rtslots=rt1_HEXLUMEnobody/rt1_chat" + upgrade, "403"},
             {"GET /collect?v=1 HTTP/1.1\r\n\r\n", "200"},
         }) {
        EXPECT_THAT(RawConnection(server->port, request).readLine(), HasSubstr(status))
            << request.substr(0, 50);
    }
}

// What an answer's header says of its body: HEAD is answered as GET is, with the length that the body would
// have and no body, and a 304, which has no body, says no length.
TEST_F(Program, HeadIsAnsweredAsGetWithoutTheBodyAndANotModifiedSaysNoLength) {
    const auto answer = [&](std::string_view method, std::string_view target, std::string_view fields = "") {
        return RawConnection(server->port, fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: "
                                                       "close\r\n{}\r\n",
                                                       method, target, fields))
            .readToEnd()
            .value_or("");
    };
    const auto header = [](const std::string& answer) {
        return answer.substr(0, answer.find("\r\n\r\n") + 4);
    };
    for (const char* target :
         {"/page.css", "/collect?v=1", "/play/", "/config/?method=load_gd_zip", "/nothing", "/api/"}) {
        const std::string get = answer("GET", target);
        const std::string head = answer("HEAD", target);
        ASSERT_THAT(get, HasSubstr("\r\n\r\n")) << target;
        EXPECT_EQ(head.substr(0, 12), get.substr(0, 12)) << target;
        EXPECT_EQ(head, header(head)) << target << ": no body";
        EXPECT_THAT(head, HasSubstr(fmt::format("Content-Length: {}\r\n", get.size() - header(get).size())))
            << target;
    }

    const std::string fresh = answer("GET", "/page.css");
    const std::size_t tag = fresh.find("ETag: ") + 6;
    const std::string etag = fresh.substr(tag, fresh.find("\r\n", tag) - tag);
    for (const char* method : {"GET", "HEAD"}) {
        const std::string cached = answer(method, "/page.css", "If-None-Match: " + etag + "\r\n");
        EXPECT_THAT(cached, testing::StartsWith("HTTP/1.1 304")) << method;
        EXPECT_THAT(cached, testing::Not(HasSubstr("Content-Length"))) << method;
        EXPECT_THAT(cached, HasSubstr("ETag: " + etag)) << method;
    }
}

TEST_F(Program, AKillAmidPurchasesKeepsEveryAnsweredOneAndMakesNothing) {
    constexpr int kBatchSize = 40;
    const ApiClient kira = join("kira");
    kira.ask("artk_tap", R"({"artk_idd": "1|apply|1000000"})");
    const int coins_before = kira.record()["u_mgame"].toInt();
    const std::vector<ApiClient::Command> purchases(kBatchSize,
                                                    {"artk_tap", json(R"({"artk_idd": "110|buy"})")});
    kira.batch({purchases[0]});
    const int price = coins_before - kira.record()["u_mgame"].toInt();

    const auto answered = std::make_shared<int>(1);
    const auto pending = std::make_shared<int>(0);
    for (int round = 1; round <= 3; ++round) {
        const int goal = *answered + round * kBatchSize;
        for (*pending = 0; *pending < 30; ++*pending) {
            start({.is_post = true, .target = "/api/artk_tap/", .body = kira.batchForm(purchases).encode()},
                  [answered, pending](const HttpResponse& response) {
                      --*pending;
                      if (response.ok()) *answered += kBatchSize;
                  });
        }
        waitUntil([&] { return *answered >= goal; });
        server->end(SIGKILL);
        waitUntil([&] { return *pending == 0; });
        server.emplace(database);

        const int bought = kira.stack(110)["cnt"].toInt();
        EXPECT_GE(bought, *answered);
        EXPECT_EQ(kira.record()["u_mgame"], coins_before - bought * price);
        *answered = bought;
    }
}

TEST_F(Program, ABusyPortOrAnUnusableDatabaseGivesOneLine) {
    const auto failure = [](const std::string& file, const std::string& port = "0") {
        ServerProcess second(file, port);
        EXPECT_EQ(second.end(second.port == 0 ? 0 : SIGKILL), 1) << second.first_line;
        return second.first_line;
    };
    EXPECT_THAT(failure(folder / "other.db", std::to_string(server->port)),
                HasSubstr("Address already in use"));
    EXPECT_FALSE(std::filesystem::exists(folder / "other.db"));
    EXPECT_THAT(failure(database), HasSubstr("locked"));

    join("kira");
    server->end(SIGTERM);
    std::string damaged = *readWholeFile(database);
    std::fill(damaged.begin() + 4096, damaged.end(), '\xAB');
    for (const std::string& content : {damaged, std::string(2000, 'x')}) {
        ASSERT_TRUE(replaceFile(database, content));
        EXPECT_THAT(failure(database), HasSubstr(database));
        EXPECT_TRUE(*readWholeFile(database) == content);
    }
}

}  // namespace
}  // namespace apsis::server

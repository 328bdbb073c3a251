// The real server inside a test's process, behind the headless platform's routes at the address of the
// settings. It runs on the test's clock and does its timed work in `tick`, so call that every frame.
//
//     LocalServer server(platform);
//     server.service().preparePlayer("kira", {.level = 5});
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/json.h"
#include "core/settings.h"
#include "platform/form.h"
#include "platform/headless/headless_platform.h"
#include "platform/url.h"
#include "server/service.h"

namespace apsis {

class LocalServer {
public:
    // No news, and simulated players only answer: a page, a gift or a virus that a test has not asked for
    // would upset it.
    static server::Options quietOptions() {
        return {.config = Value::record({{"srv_news", nullptr}}), .simulated_initiative = false};
    }

    // A plain request for that address.
    static server::Request requestFor(const std::string& address) {
        const Url url = parseUrl(address).value();
        return {.target = url.target(), .host = url.host + ":" + std::to_string(url.port)};
    }
    // What the server makes of a request that the client has sent.
    static server::Request requestFor(const HttpRequest& sent) {
        server::Request request = requestFor(sent.url);
        request.is_post = sent.method == HttpMethod::kPost;
        request.body = sent.body;
        request.content_type = sent.content_type;
        return request;
    }
    // The host and port of the settings.
    static std::string authority() { return requestFor(settings().server_url).host; }

    // The platform must outlive it. A fault that the server reports fails the test.
    explicit LocalServer(HeadlessPlatform& platform, server::Options options = quietOptions())
        : platform_(platform), state_(std::make_shared<State>(completed(std::move(options)))) {
        authority_ = authority();
        comeBack();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer() { unroute(); }

    server::Service& service() { return state_->service; }
    void tick() { service().tick(); }

    // Refuses connections and breaks the sockets. Nothing is forgotten meanwhile.
    void goDown() {
        unroute();
        dropSockets();
    }
    void comeBack() {
        platform_.http().routeDeferred("http://" + authority_ + "/", std::bind_front(&State::serve, state_));
        platform_.sockets().route("ws://" + authority_ + "/", std::bind_front(&State::accept, state_));
    }
    // Closes every socket from the server's end.
    void dropSockets() {
        for (const auto& socket : std::exchange(state_->sockets, {})) {
            service().unsubscribe(*socket);
            socket->peer->close();
        }
    }

    // Every request so far, oldest first.
    const std::vector<server::Request>& requests() const { return state_->requests; }
    // The data of every main-API or real-time command of that name so far.
    std::vector<Value> commands(std::string_view name) const {
        std::vector<Value> found;
        for (const Command& command : state_->commands) {
            if (command.name == name) found.push_back(command.data);
        }
        return found;
    }
    // The names of all of them, in order.
    std::vector<std::string> commandNames() const {
        std::vector<std::string> names;
        for (const Command& command : state_->commands) names.push_back(command.name);
        return names;
    }
    void forgetRequests() {
        state_->requests.clear();
        state_->commands.clear();
    }

    // Does what the button of the payment page that the game has opened at `address` does.
    // As the player's browser does: it opens the page at that address and presses its button.
    void payOnPage(const std::string& address) {
        std::string page;
        service().handle(requestFor(address),
                         [&page](const server::Response& response) { page = response.bytes(); });
        const std::string_view field = "name=\"order\" value=\"";
        const std::size_t start = page.find(field) + field.size();
        if (start < field.size()) return ADD_FAILURE() << "no order on the page: " << page;
        const Form form = {{"order", page.substr(start, page.find('"', start) - start)}};
        service().handle({.is_post = true,
                          .target = "/inline_payment.html",
                          .body = form.encode(),
                          .content_type = "application/x-www-form-urlencoded"},
                         [](const server::Response&) {});
    }

private:
    struct Command {
        std::string name;
        Value data;
    };

    struct Socket : server::Subscriber {
        void push(const server::Pushed& text) override { peer->sendText(*text); }
        void close() override { peer->close(); }
        std::shared_ptr<SocketPeer> peer;
    };

    struct State : std::enable_shared_from_this<State> {
        explicit State(server::Options options) : service(std::move(options)) {}

        void serve(const HttpRequest& sent, HeadlessHttp::Reply reply) {
            const server::Request request = requestFor(sent);
            note(request);
            service.handle(request, [reply](server::Response response) {
                reply(HttpResponse::answer(static_cast<int>(response.status), response.takeBody()));
            });
        }

        bool accept(const std::shared_ptr<SocketPeer>& peer) {
            const auto socket = std::make_shared<Socket>();
            socket->peer = peer;
            if (!service.subscribe(requestFor(peer->address().url), socket)) return false;
            sockets.push_back(socket);
            peer->on_closed = [weak_state = weak_from_this(), weak_socket = std::weak_ptr(socket)] {
                const auto state = weak_state.lock();
                const auto closed = weak_socket.lock();
                if (state && closed) state->service.unsubscribe(*closed);
            };
            return true;
        }

        void note(const server::Request& request) {
            requests.push_back(request);
            const auto listIn = [](const std::string& text) {
                return tryParseJson(text).value_or(Value()).items();
            };
            if (request.target.starts_with("/api/")) {
                for (const Value& entry : listIn(request.form().get("payload")))
                    commands.push_back({entry["m"].text(), entry["d"]});
            } else if (request.target.starts_with("/rt/exec")) {
                for (const Value& entry : listIn(request.body))
                    commands.push_back({entry["cm"].text(), entry});
            }
        }

        server::Service service;
        std::vector<std::shared_ptr<Socket>> sockets;
        std::vector<server::Request> requests;
        std::vector<Command> commands;
    };

    static server::Options completed(server::Options options) {
        if (settings().signature_marker.empty()) applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        if (options.content_folder.empty()) options.content_folder = APSIS_CONTENT_DIR;
        if (!options.report)
            options.report = [](const std::string& line) { ADD_FAILURE() << "Server: " << line; };
        return options;
    }

    void unroute() {
        platform_.http().unroute("http://" + authority_ + "/");
        platform_.sockets().unroute("ws://" + authority_ + "/");
    }

    HeadlessPlatform& platform_;
    std::shared_ptr<State> state_;
    std::string authority_;
};

}  // namespace apsis

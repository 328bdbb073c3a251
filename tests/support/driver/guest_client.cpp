/*
 * Plays the second client's game one tick per turn and lets the host's process stand in for its
 * server. HTTP requests and sockets become numbered link messages, and the numbers lead the
 * answers and pushes back to the waiting reply or socket. After every tick the game's signal
 * passes the turn, which sends what was posted, and then takes messages until the turn returns.
 * Steps to play arrive in the same way and run between ticks.
 */
#include "support/driver/guest_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "support/driver/process_link.h"
#include "support/two_clients.h"

namespace apsis {
namespace {

using Kind = LinkMessage::Kind;

// _exit runs no exit handlers or static destructors and flushes nothing, so the flush must come
// first.
[[noreturn]] void endProcess() {
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

// It lives until the process ends, so its handlers may hold on to it.
class GuestClient {
public:
    GuestClient(int descriptor, GameOptions options) : link_(descriptor), game_(std::move(options)) {
        const std::string authority = LocalServer::authority();
        HeadlessPlatform& platform = game_.platform();
        platform.http().routeDeferred("http://" + authority + "/", std::bind_front(&GuestClient::ask, this));
        platform.sockets().route("ws://" + authority + "/", std::bind_front(&GuestClient::open, this));
        // This hangs on the tick itself, so waits inside the steps also give the host its turns.
        game_.ticked.connect([this] {
            link_.passTurn();
            awaitTurn();
        });
    }

    [[noreturn]] void run() {
        awaitTurn();
        for (;; game_.tick()) {
            // continue still runs game_.tick(), so a guest with nothing to play keeps the turns
            // going.
            if (!steps_) continue;
            // Cleared before the call: the steps tick the game, and a kPlay taken in one of those
            // ticks must not be wiped afterwards.
            std::exchange(steps_, nullptr)(game_);
            std::fflush(nullptr);
            // Only queued here; it leaves with the turn at the end of the next tick.
            link_.post({Kind::kPlayed, testing::Test::HasFailure()});
        }
    }

private:
    // The reply is kept under a new number until kAnswer brings that number back. While the line
    // is cut it fails at once and nothing is sent.
    void ask(const HttpRequest& sent, HeadlessHttp::Reply reply) {
        if (!is_connected_) return reply(HttpResponse::failure(HttpError::kIo, "connection refused"));
        const server::Request request = LocalServer::requestFor(sent.url);
        replies_[++last_number_] = std::move(reply);
        link_.post({sent.method == HttpMethod::kPost ? Kind::kPost : Kind::kGet,
                    last_number_,
                    {request.target, request.host, sent.body, sent.content_type}});
    }

    // The server's word comes a tick later, so a refusal shows as a socket that closes at once.
    bool open(const std::shared_ptr<SocketPeer>& peer) {
        if (!is_connected_) return false;
        const server::Request request = LocalServer::requestFor(peer->address().url);
        // Entries stay after a close, so a push or close already on its way from the host still
        // finds its socket.
        sockets_[++last_number_] = peer;
        link_.post({Kind::kOpen, last_number_, {request.target, request.host}});
        peer->on_closed = [this, number = last_number_] { link_.post({Kind::kClosed, number}); };
        return true;
    }

    // Handles everything that comes before the turn. When the host has gone, the process ends here
    // and the call does not return.
    void awaitTurn() {
        while (std::optional<LinkMessage> message = link_.receive()) {
            if (message->kind == Kind::kTurn) return;
            take(*message);
        }
        endProcess();
    }

    void take(LinkMessage& message) {
        std::vector<std::string>& texts = message.texts;
        switch (message.kind) {
            // The address means the same here only while both processes share one program layout,
            // as after a fork.
            case Kind::kPlay: steps_ = reinterpret_cast<TwoClients::Steps>(message.number); return;
            case Kind::kPush: return sockets_.at(message.number)->sendText(std::move(texts[0]));
            case Kind::kClosed: return sockets_.at(message.number)->close();
            case Kind::kAnswer:
                // The entry leaves the map before the call, so each reply is given once.
                return replies_.extract(message.number)
                    .mapped()(HttpResponse::answer(std::stoi(texts[0]), std::move(texts[1])));
            // Cutting the line stops new requests and sockets; those already open are left alone.
            case Kind::kLine: is_connected_ = message.number != 0; return;
            default: throw std::logic_error("a message for the host has come to the guest");
        }
    }

    ProcessLink link_;
    GameDriver game_;
    TwoClients::Steps steps_ = nullptr;
    std::map<std::uint64_t, HeadlessHttp::Reply> replies_;
    std::map<std::uint64_t, std::shared_ptr<SocketPeer>> sockets_;
    // Requests and sockets share this counter, so a number stands for one of them only.
    std::uint64_t last_number_ = 0;
    bool is_connected_ = true;
};

}  // namespace

void runGuestClient(int descriptor, GameOptions options) {
    SCOPED_TRACE("in the second client");
    options.own_server = false;
    try {
        // run never returns, so the lines below are reached only by an exception, which is
        // recorded and makes the exit status 1.
        GuestClient(descriptor, std::move(options)).run();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    endProcess();
}

}  // namespace apsis

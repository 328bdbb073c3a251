/*
 * Runs a second game client in a forked process against the server that lives with the first. Each
 * tick of the first client gives the guest a turn, during which this process serves the guest's
 * requests and socket openings until the turn comes back. Answers and pushes return over the same
 * link, matched by number.
 */
#include "support/two_clients.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "support/driver/guest_client.h"
#include "support/driver/process_link.h"

namespace apsis {

using Kind = LinkMessage::Kind;

// The second client's process, and its connections as the server sees them.
class TwoClients::Guest {
public:
    static std::shared_ptr<Guest> start(GameOptions options, std::int64_t wall_ms) {
        options.wall_ms = wall_ms;
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("no socket pair");
        // Text still buffered at the fork would exist in both processes and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t process = fork();
        if (process < 0) throw std::runtime_error("no process for the second client");
        // The child keeps ends[1] and the parent ends[0]. A spare copy left open would hide the
        // end of the other process.
        close(ends[process == 0 ? 0 : 1]);
        if (process == 0) runGuestClient(ends[1], std::move(options));
        return std::make_shared<Guest>(process, ends[0]);
    }

    Guest(pid_t process, int descriptor)
        : process_(process), link_(std::make_shared<ProcessLink>(descriptor)) {}

    // The link closes before the wait, which blocks until the guest exits. Since status starts at
    // -1, a failed wait fails the test too.
    ~Guest() {
        link_->close();
        int status = -1;
        waitpid(process_, &status, 0);
        EXPECT_EQ(status, 0) << "the second client has failed";
    }

    void play(Steps steps) {
        // Only the address of the steps is sent. It holds in the guest because a fork keeps the
        // code where it was.
        link_->post({Kind::kPlay, reinterpret_cast<std::uint64_t>(steps)});
        is_playing = true;
    }

    // Blocks until the guest hands the turn back. A link that ends before that throws.
    void giveTurn(server::Service& service) {
        link_->passTurn();
        while (std::optional<LinkMessage> message = link_->receive()) {
            if (message->kind == Kind::kTurn) return;
            take(service, *message);
        }
        throw std::runtime_error("the second client has ended");
    }

    void setConnected(server::Service& service, bool is_connected) {
        link_->post({Kind::kLine, is_connected});
        while (!is_connected && !sockets_.empty()) drop(service, sockets_.begin()->first);
    }

    bool is_playing = false;

private:
    struct Socket : server::Subscriber {
        void push(const server::Pushed& text) override { link->post({Kind::kPush, number, {*text}}); }

        std::shared_ptr<ProcessLink> link;
        std::uint64_t number = 0;
    };

    void take(server::Service& service, const LinkMessage& message) {
        switch (message.kind) {
            case Kind::kGet:
            case Kind::kPost: return answer(service, message);
            case Kind::kOpen: return accept(service, message);
            case Kind::kClosed: return drop(service, message.number);
            case Kind::kPlayed:
                is_playing = false;
                if (message.number != 0) throw std::runtime_error("the second client's steps have failed");
                return;
            default: throw std::logic_error("a message for the guest has come to the host");
        }
    }

    void answer(server::Service& service, const LinkMessage& message) {
        // The texts arrive as target, host, body and content type, which is not the order of these
        // fields.
        const server::Request request = {.is_post = message.kind == Kind::kPost,
                                         .target = message.texts[0],
                                         .body = message.texts[2],
                                         .content_type = message.texts[3],
                                         .host = message.texts[1]};
        // The link and number are captured by value, so the answer does not depend on the message
        // still being there.
        service.handle(request, [link = link_, number = message.number](server::Response response) {
            const std::string status = std::to_string(static_cast<int>(response.status));
            link->post({Kind::kAnswer, number, {status, response.takeBody()}});
        });
    }

    void accept(server::Service& service, const LinkMessage& message) {
        const auto socket = std::make_shared<Socket>();
        socket->link = link_;
        socket->number = message.number;
        if (service.subscribe({.target = message.texts[0], .host = message.texts[1]}, socket)) {
            sockets_[message.number] = socket;
        } else {
            link_->post({Kind::kClosed, message.number});
        }
    }

    // An unknown number unsubscribes nothing but is still answered with kClosed. The extracted
    // entry keeps the socket alive while it is unsubscribed.
    void drop(server::Service& service, std::uint64_t number) {
        if (const auto socket = sockets_.extract(number)) service.unsubscribe(*socket.mapped());
        link_->post({Kind::kClosed, number});
    }

    pid_t process_;
    std::shared_ptr<ProcessLink> link_;
    std::map<std::uint64_t, std::shared_ptr<Socket>> sockets_;
};

// The guest needs a copy of its options, as second.player is read again below, and the start time
// of the first so that both clocks agree.
TwoClients::TwoClients(GameOptions first, GameOptions second)
    : guest_(Guest::start(second, first.wall_ms)), first_(std::move(first)) {
    server::Service& service = first_.server().service();
    if (second.player) service.preparePlayer(second.uid, *second.player);
    // The driver owns both the signal and the service.
    first_.ticked.connect([guest = guest_, service = &service] { guest->giveTurn(*service); });
}

TwoClients::~TwoClients() = default;

// Ticking the first client is what gives the guest its turns, so both advance together until
// kPlayed clears the flag.
void TwoClients::second(Steps steps) {
    guest_->play(steps);
    while (guest_->is_playing) first_.tick();
}

void TwoClients::disconnectSecond() {
    guest_->setConnected(first_.server().service(), false);
}

void TwoClients::reconnectSecond() {
    guest_->setConnected(first_.server().service(), true);
}

}  // namespace apsis

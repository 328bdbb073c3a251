/*
 * Joins a client's link to a `SocketPeer` through a shared `Connection`. `open` only records the
 * connection; the first `pump` after it greets the peer, and later ones relay the client's texts.
 * What the peer sends goes through its `SocketEvents` instead. A connection whose peer is no
 * longer open leaves the list towards the end of a pump.
 */
#include "platform/headless/headless_sockets.h"

#include <utility>

#include "platform/desktop/beast_sockets.h"

namespace apsis {

void SocketPeer::close() {
    open_ = false;
    events_.closed();
}

void SocketPeer::fail(std::string reason) {
    open_ = false;
    events_.failed({SocketError::Kind::kIo, std::move(reason)});
}

struct HeadlessSockets::Connection {
    std::shared_ptr<SocketPeer> peer;
    std::weak_ptr<SocketListener> listener;
    std::vector<std::string> outbox = {};
    bool greeted = false;
};

// The link owns a share of the listener while the connection sees it weakly, so destroying the
// link is how the client closes. The link holds the connection weakly in turn, so text sent after
// the connection has left the list is dropped.
class HeadlessSockets::Link : public SocketLink {
public:
    Link(std::weak_ptr<Connection> connection, std::shared_ptr<SocketListener> listener)
        : connection_(std::move(connection)), listener_(std::move(listener)) {}

    void sendText(std::string text) override {
        if (const auto connection = connection_.lock()) connection->outbox.push_back(std::move(text));
    }

private:
    std::weak_ptr<Connection> connection_;
    std::shared_ptr<SocketListener> listener_;
};

HeadlessSockets::HeadlessSockets(DeliveryQueue& queue) : queue_(queue) {}

HeadlessSockets::~HeadlessSockets() = default;

void HeadlessSockets::useRealNetwork() {
    real_ = std::make_unique<BeastSockets>(queue_);
}

std::unique_ptr<SocketLink> HeadlessSockets::open(const SocketAddress& address, SocketListener listener) {
    if (real_ && !routes_.find(address.url)) return real_->open(address, std::move(listener));
    auto owned = std::make_shared<SocketListener>(std::move(listener));
    auto peer = std::make_shared<SocketPeer>(address, SocketEvents(queue_, owned));
    connections_.push_back(std::make_shared<Connection>(Connection{std::move(peer), owned}));
    return std::make_unique<Link>(connections_.back(), std::move(owned));
}

std::vector<std::shared_ptr<SocketPeer>> HeadlessSockets::openPeers() const {
    std::vector<std::shared_ptr<SocketPeer>> peers;
    for (const auto& connection : connections_) {
        if (connection->greeted && connection->peer->isOpen()) peers.push_back(connection->peer);
    }
    return peers;
}

void HeadlessSockets::pump() {
    // The pass runs over a copy, because an acceptor or `on_text` may open another connection and
    // so grow `connections_`. The new one is greeted at the next pump.
    for (const auto& connection : std::vector(connections_)) {
        connection->greeted ? relay(*connection) : greet(*connection);
    }
    std::erase_if(connections_, [](const auto& connection) { return !connection->peer->isOpen(); });
    if (real_) real_->pump();
}

void HeadlessSockets::greet(Connection& connection) {
    SocketPeer& peer = *connection.peer;
    connection.greeted = true;
    const Acceptor acceptor = routes_.find(peer.address().url);
    if (!acceptor || connection.listener.expired()) return peer.fail("connection refused");

    // The open event must take its place in the queue before anything that the acceptor sends.
    const auto accepted = std::make_shared<bool>(false);
    // The verdict is not known when this is posted, so the event reads it later through the shared
    // flag; after a refusal it does nothing.
    queue_.post([accepted, weak = connection.listener] {
        const auto listener = weak.lock();
        if (*accepted && listener && listener->on_open) listener->on_open();
    });
    *accepted = acceptor(connection.peer);
    if (*accepted) return;
    peer.open_ = false;
    peer.events_.failed({SocketError::Kind::kConnectionFail, "the handshake was refused"});
}

void HeadlessSockets::relay(Connection& connection) {
    SocketPeer& peer = *connection.peer;
    // The outbox is emptied before the listener is checked, so when a client sends "bye" and drops
    // its link, the peer gets the text first and `on_closed` after it. A text sent from within
    // `on_text` waits for the next pump.
    for (const std::string& text : std::exchange(connection.outbox, {})) {
        if (peer.isOpen() && peer.on_text) peer.on_text(text);
    }
    if (!peer.isOpen() || !connection.listener.expired()) return;
    peer.open_ = false;
    if (peer.on_closed) peer.on_closed();
}

}  // namespace apsis

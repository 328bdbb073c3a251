// WebSocket connections whose far end is an object inside the process.
#pragma once

#include <memory>
#include <vector>

#include "platform/headless/route_table.h"
#include "platform/socket_events.h"

namespace apsis {

class BeastSockets;

// The server's end of a connection. Every call is harmless once the connection has ended.
class SocketPeer {
public:
    SocketPeer(SocketAddress address, SocketEvents events)
        : address_(std::move(address)), events_(std::move(events)) {}

    const SocketAddress& address() const { return address_; }
    bool isOpen() const { return open_; }

    void sendText(std::string text) { events_.received({std::move(text), true}); }
    void sendBinary(std::string bytes) { events_.received({std::move(bytes), false}); }
    void close();
    // Breaks the connection: the client sees an input/output error, then the close.
    void fail(std::string reason);

    std::function<void(const std::string&)> on_text;
    // When the client has closed the connection.
    std::function<void()> on_closed;

private:
    friend class HeadlessSockets;

    SocketAddress address_;
    SocketEvents events_;
    bool open_ = true;
};

// The route with the longest matching prefix takes a connection, at the next poll. Without a route it is
// refused, or made for real after `useRealNetwork`.
class HeadlessSockets : public Sockets {
public:
    // Returns whether the handshake succeeds. What it sends arrives after the client's open event.
    using Acceptor = std::function<bool(const std::shared_ptr<SocketPeer>&)>;

    explicit HeadlessSockets(DeliveryQueue& queue);
    ~HeadlessSockets() override;

    std::unique_ptr<SocketLink> open(const SocketAddress& address, SocketListener listener) override;

    void route(std::string prefix, Acceptor acceptor) { routes_.set(std::move(prefix), std::move(acceptor)); }
    void unroute(const std::string& prefix) { routes_.erase(prefix); }
    void useRealNetwork();
    // The connections that routes have accepted and that are still open, oldest first.
    std::vector<std::shared_ptr<SocketPeer>> openPeers() const;

    void pump();

private:
    struct Connection;
    class Link;

    void greet(Connection& connection);
    static void relay(Connection& connection);

    DeliveryQueue& queue_;
    RouteTable<Acceptor> routes_;
    std::vector<std::shared_ptr<Connection>> connections_;
    std::unique_ptr<BeastSockets> real_;
};

}  // namespace apsis

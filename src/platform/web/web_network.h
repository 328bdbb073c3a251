// Requests and sockets through the browser.
#pragma once

#include <map>

#include "base/value.h"
#include "platform/queued_http.h"
#include "platform/socket_events.h"
#include "platform/web_socket.h"

namespace apsis {

// The platform passes the page's "http" events to `handle`, which reports them through the base
// class.
class WebHttp final : public QueuedHttp {
public:
    explicit WebHttp(DeliveryQueue& queue) : QueuedHttp(queue) {}
    void handle(const Value& event);

private:
    void start(RequestId id, HttpRequest request) override;
    void abort(RequestId id) override;
};

// Needs a queue that outlives it, as it keeps only a reference.
class WebSockets final : public Sockets {
public:
    explicit WebSockets(DeliveryQueue& queue) : queue_(queue) {}
    std::unique_ptr<SocketLink> open(const SocketAddress& address, SocketListener listener) override;
    void handle(const Value& event);

private:
    DeliveryQueue& queue_;
    // By socket id: added when the page accepts the opening, and erased by its closing event
    // rather than by the end of the link.
    std::map<int, SocketEvents> connections_;
    int last_id_ = 0;
};

}  // namespace apsis

// WebSocket connections over Boost.Beast, moved along by `pump` without ever waiting.
#pragma once

#include <memory>

#include "platform/delivery_queue.h"
#include "platform/web_socket.h"

namespace apsis {

class BeastSockets : public Sockets {
public:
    explicit BeastSockets(DeliveryQueue& queue);
    ~BeastSockets() override;

    std::unique_ptr<SocketLink> open(const SocketAddress& address, SocketListener listener) override;
    void pump();

private:
    struct Context;

    DeliveryQueue& queue_;
    std::unique_ptr<Context> context_;
};

}  // namespace apsis

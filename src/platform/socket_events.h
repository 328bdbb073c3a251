// Carries the events of one socket connection from a backend to its listener, between frames.
#pragma once

#include <memory>

#include "platform/delivery_queue.h"
#include "platform/web_socket.h"

namespace apsis {

// The connection's `SocketLink` owns the listener; once that is gone, waiting events are dropped.
// Nothing is reported after the end.
class SocketEvents {
public:
    SocketEvents(DeliveryQueue& queue, std::weak_ptr<SocketListener> listener)
        : queue_(queue), listener_(std::move(listener)) {}

    void opened() { post(&SocketListener::on_open); }
    void received(SocketMessage message) { post(&SocketListener::on_message, std::move(message)); }

    void closed() {
        post(&SocketListener::on_closed);
        listener_.reset();
    }

    void failed(SocketError error) {
        post(&SocketListener::on_error, std::move(error));
        closed();
    }

private:
    template <class Slot, class... Arguments>
    void post(Slot slot, Arguments... arguments) {
        queue_.post([weak = listener_, slot, arguments...] {
            const auto listener = weak.lock();
            if (listener && (*listener).*slot) ((*listener).*slot)(arguments...);
        });
    }

    DeliveryQueue& queue_;
    std::weak_ptr<SocketListener> listener_;
};

}  // namespace apsis

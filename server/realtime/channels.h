// Who listens to what. A client subscribes to its own channel and to the chat's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis::server {

// The server's end of a socket. It must not call back into the service from inside `push`.
class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual void push(const std::string& text) = 0;
};

class Channels {
public:
    // The first channel is the subscriber's own. An older subscriber to it falls silent, so that a client
    // that has left a socket behind gets nothing twice.
    void add(std::shared_ptr<Subscriber> subscriber, std::vector<std::string> channels, std::string peer);
    void remove(const Subscriber& subscriber);

    // At once, to whoever listens now. Nothing is kept for later, and a rollback takes nothing back.
    void push(std::string_view channel, const Value& message) const;

    // Whether its owner listens to the channel: at all, or from that network address.
    bool isHeld(std::string_view channel) const;
    bool isHeldFrom(std::string_view channel, std::string_view peer) const;

private:
    struct Subscription {
        std::shared_ptr<Subscriber> subscriber;
        std::vector<std::string> channels;
        std::string peer;
    };

    const Subscription* holder(std::string_view channel) const;

    std::vector<Subscription> subscriptions_;  // Oldest first.
};

}  // namespace apsis::server

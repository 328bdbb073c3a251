// Who listens to what. A client subscribes to its own channel and to the chat's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis::server {

// The server's end of a socket. It must not call back into the service from inside `push` or `close`.
class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual void push(const std::string& text) = 0;
    // Ends the socket; it is no longer a subscriber by then.
    virtual void close() {}
};

class Channels {
public:
    // A client opens a new socket without closing the last one, which then still listens for a while.
    static constexpr std::size_t kMaxSocketsPerOwner = 4;

    // The first channel is the subscriber's own. Every socket of the owner hears it, until it closes, or
    // until the owner's sockets are too many and it is the oldest.
    void add(std::shared_ptr<Subscriber> subscriber, std::vector<std::string> channels);
    void remove(const Subscriber& subscriber);

    // At once, to whoever listens now. Nothing is kept for later, and a rollback takes nothing back.
    void push(std::string_view channel, const Value& message) const;

    // Whether its owner listens to the channel.
    bool isHeld(std::string_view channel) const;

private:
    struct Subscription {
        std::shared_ptr<Subscriber> subscriber;
        std::vector<std::string> channels;
    };

    std::vector<Subscription> subscriptions_;
};

}  // namespace apsis::server

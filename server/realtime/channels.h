// Who listens to what. A client subscribes to its own channel and to the chat's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "server/game_config.h"

namespace apsis::server {

// Channels are named within the configuration's data island: the chat's after it, a player's after its host
// and uid too.
std::string dataIslandOf(const GameConfig& config);
std::string chatChannelOf(const GameConfig& config);
std::string channelOf(const GameConfig& config, std::string_view host_id, std::string_view uid);

// A pushed message. Every socket that hears it keeps the same text until it has sent it, so a message to
// many sockets that read slowly is held once.
using Pushed = std::shared_ptr<const std::string>;

// The server's end of a socket. It must not call back into the service from inside `push` or `close`.
class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual void push(const Pushed& text) = 0;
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
    // Closes every socket of the owner: a login ends the credential that they were opened with, and whoever
    // still has one of those has no right to the owner's channel.
    void closeOwners(std::string_view owner);

    // At once, to whoever listens now. Nothing is kept for later, and a rollback takes nothing back.
    void push(std::string_view channel, const Value& message) const;
    // The same to whoever listens to any of them, as one text that their sockets share.
    void push(const std::vector<std::string>& channels, const Value& message) const;

    // Whether its owner listens to the channel.
    bool isHeld(std::string_view channel) const;

    // The bytes of pushed messages that some socket still keeps, each counted once.
    static std::size_t keptBytes() { return kept_bytes_; }

private:
    struct Subscription {
        std::shared_ptr<Subscriber> subscriber;
        std::vector<std::string> channels;
    };

    static Pushed share(std::string text);
    void deliver(const Value& message, const std::function<bool(std::string_view)>& is_heard) const;

    std::vector<Subscription> subscriptions_;
    inline static std::size_t kept_bytes_ = 0;
};

}  // namespace apsis::server

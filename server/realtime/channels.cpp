/*
 * Keeps who listens to which channels and sends messages to them. A subscription's first channel
 * is its owner's and stands for the owner when sockets are counted, closed or looked up, while a
 * push may match any channel in it. A message becomes text once, and the subscribers share that
 * text.
 */
#include "server/realtime/channels.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/json.h"

namespace apsis::server {

std::string dataIslandOf(const GameConfig& config) {
    return config["server_rtapi_di"].textOr();
}

std::string chatChannelOf(const GameConfig& config) {
    return dataIslandOf(config) + "_chat";
}

std::string channelOf(const GameConfig& config, std::string_view host_id, std::string_view uid) {
    // Host and uid run together: data island "di", host "HEXLUME" and uid "kira" give
    // "di_HEXLUMEkira".
    return fmt::format("{}_{}{}", dataIslandOf(config), host_id, uid);
}

void Channels::add(std::shared_ptr<Subscriber> subscriber, std::vector<std::string> channels) {
    // The list must not be empty, as its front names the owner.
    const auto is_owners = [&](const Subscription& each) {
        return each.channels.front() == channels.front();
    };
    if (static_cast<std::size_t>(std::ranges::count_if(subscriptions_, is_owners)) >= kMaxSocketsPerOwner) {
        // New subscriptions go to the back, so the first match is the oldest.
        const auto oldest = std::ranges::find_if(subscriptions_, is_owners);
        // This copy keeps the subscriber alive past the erase, which comes before the close so
        // that a remove called from there finds the entry gone.
        const std::shared_ptr<Subscriber> dropped = oldest->subscriber;
        subscriptions_.erase(oldest);
        dropped->close();
    }
    subscriptions_.push_back({std::move(subscriber), std::move(channels)});
}

void Channels::remove(const Subscriber& subscriber) {
    std::erase_if(subscriptions_,
                  [&](const Subscription& each) { return each.subscriber.get() == &subscriber; });
}

void Channels::closeOwners(std::string_view owner) {
    const auto is_owners = [&](const Subscription& each) { return each.channels.front() == owner; };
    // Closing waits until the list is settled, since a remove called from a close would upset a
    // loop over it.
    std::vector<std::shared_ptr<Subscriber>> ended;
    for (const Subscription& each : subscriptions_) {
        if (is_owners(each)) ended.push_back(each.subscriber);
    }
    std::erase_if(subscriptions_, is_owners);
    for (const std::shared_ptr<Subscriber>& each : ended) each->close();
}

void Channels::push(std::string_view channel, const Value& message) const {
    deliver(message, [&](std::string_view heard) { return heard == channel; });
}

void Channels::push(const std::vector<std::string>& channels, const Value& message) const {
    deliver(message,
            [&](std::string_view heard) { return std::ranges::find(channels, heard) != channels.end(); });
}

void Channels::deliver(const Value& message, const std::function<bool(std::string_view)>& is_heard) const {
    const Pushed text = share(toJson(message));
    for (const Subscription& each : subscriptions_) {
        // A subscriber that hears several of the channels still gets the message once.
        if (std::ranges::any_of(each.channels, is_heard)) each.subscriber->push(text);
    }
}

Pushed Channels::share(std::string text) {
    kept_bytes_ += text.size();
    // The deleter runs when the last holder lets go, so kept_bytes_ counts a shared text once,
    // however many subscribers hold it.
    return {new std::string(std::move(text)), [](const std::string* kept) {
                kept_bytes_ -= kept->size();
                delete kept;
            }};
}

bool Channels::isHeld(std::string_view channel) const {
    // A channel heard beside the owner's own does not count.
    return std::ranges::any_of(subscriptions_,
                               [&](const Subscription& each) { return each.channels.front() == channel; });
}

}  // namespace apsis::server

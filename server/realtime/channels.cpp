#include "server/realtime/channels.h"

#include <algorithm>

#include "base/json.h"

namespace apsis::server {

void Channels::add(std::shared_ptr<Subscriber> subscriber, std::vector<std::string> channels,
                   std::string peer) {
    subscriptions_.push_back({std::move(subscriber), std::move(channels), std::move(peer)});
}

void Channels::remove(const Subscriber& subscriber) {
    std::erase_if(subscriptions_,
                  [&](const Subscription& each) { return each.subscriber.get() == &subscriber; });
}

void Channels::push(std::string_view channel, const Value& message) const {
    const std::string text = toJson(message);
    for (const Subscription& each : subscriptions_) {
        const bool listens = std::ranges::find(each.channels, channel) != each.channels.end();
        if (listens && holder(each.channels.front()) == &each) each.subscriber->push(text);
    }
}

bool Channels::isHeld(std::string_view channel) const {
    return holder(channel) != nullptr;
}

bool Channels::isHeldFrom(std::string_view channel, std::string_view peer) const {
    const Subscription* subscription = holder(channel);
    return subscription && subscription->peer == peer;
}

const Channels::Subscription* Channels::holder(std::string_view channel) const {
    const auto newest =
        std::find_if(subscriptions_.rbegin(), subscriptions_.rend(),
                     [&](const Subscription& each) { return each.channels.front() == channel; });
    return newest == subscriptions_.rend() ? nullptr : &*newest;
}

}  // namespace apsis::server

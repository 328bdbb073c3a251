// The doors of the real-time service: the subscription, and the address that takes its commands, both of
// which a player's credential opens.
#pragma once

#include <memory>
#include <string_view>

#include "server/http.h"
#include "server/realtime/channels.h"

namespace apsis::server {

class World;
struct Player;
struct RealtimeCall;

// The owner of a channel, for a command that acts in its name. Refuses unless the command carries the
// credential of the owner's link; nothing of the owner is read before that.
Player& senderOf(const RealtimeCall& call, std::string_view channel);

// Takes "/rt/sub?rtslots=OWN/OTHER&rt_key=KEY", from the game's own page, with the credential of the
// owner's last login.
bool acceptSubscription(World& world, const Request& request, std::shared_ptr<Subscriber> subscriber);

}  // namespace apsis::server

// The doors of the real-time service: the subscription, and the address that takes its commands.
#pragma once

#include <memory>

#include "server/http.h"
#include "server/realtime/channels.h"

namespace apsis::server {

class World;

// Takes "/rt/sub?rtslots=OWN/OTHER". The protocol has no credentials, so the most that can be asked is that
// the channel's owner has last logged in from the same network address.
bool acceptSubscription(World& world, const Request& request, std::shared_ptr<Subscriber> subscriber);

}  // namespace apsis::server

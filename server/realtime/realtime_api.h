// The doors of the real-time service: the subscription, and the address that takes its commands.
#pragma once

#include <memory>

#include "server/http.h"
#include "server/realtime/channels.h"

namespace apsis::server {

class World;

// Takes "/rt/sub?rtslots=OWN/OTHER&rt_key=KEY", from the game's own page, with the credential of the
// owner's last login.
bool acceptSubscription(World& world, const Request& request, std::shared_ptr<Subscriber> subscriber);

}  // namespace apsis::server

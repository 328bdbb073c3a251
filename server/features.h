// The server's features. Each registers its commands, routes and jobs; service.cpp lists them.
#pragma once

namespace apsis::server {

class World;

void installLoader(World& world);
void installMainApi(World& world);
void installUsers(World& world);
void installTaps(World& world);

void installRealtimeApi(World& world);
void installChat(World& world);

void installContent(World& world);

}  // namespace apsis::server

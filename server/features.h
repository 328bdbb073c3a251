// The server's features. Each registers its commands, routes and jobs; service.cpp lists them.
#pragma once

namespace apsis::server {

// Declares one install function for each feature, all taking the World they extend by reference.
// World is only named here, so a caller can include this header without its definition, and a
// feature's source file needs to expose nothing else.
class World;

void installLoader(World& world);
void installMainApi(World& world);
void installUsers(World& world);
void installTaps(World& world);
void installBoards(World& world);
void installLadders(World& world);
void installClans(World& world);
void installTournament(World& world);
void installDice(World& world);
void installNotices(World& world);

void installRealtimeApi(World& world);
void installChat(World& world);
void installBattles(World& world);

void installContent(World& world);
void installPayments(World& world);
void installHostingPage(World& world);
void installDeviceSessions(World& world);
void installPictures(World& world);

void installSimulatedPlayers(World& world);

}  // namespace apsis::server

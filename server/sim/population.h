// The simulated players, who keep a lone player company. They are ordinary records, made from the parameter
// "srv_simulated" when a database is new.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class World;
struct Player;

Value simulation(const World& world);
std::vector<std::string> simulatedUids(const World& world);
// The first few of them.
std::vector<std::string> onlineSimulatedUids(const World& world);

// One of the texts listed under that name, with `nick` in place of "{nick}".
std::string phrase(World& world, std::string_view name, std::string_view nick = {});

void populate(World& world);
// Puts them back into the day's ladders and the coming tournament, which empty as time passes.
void keepTakingPart(World& world);

// Shows a simulated player in the chat; `state` is the presence field "inboy".
void appearInChat(World& world, const Player& player, int state);
// Replies to a chat message or a duel invitation, after a moment's thought.
void respond(World& world, const Value& message);
// Makes small talk, sends gifts, works on buildings and plants viruses.
void startInitiative(World& world);

}  // namespace apsis::server

// Simulated players in the chat.
#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "server/sim/population.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kShortestThoughtMs = 2000;
constexpr int kLongestThoughtMs = 4000;

// Keeps copies of the strings, since the caller's are gone when the time comes, and looks the
// player up by uid only then. Flags that contain "sys" also make the last argument of say() true.
void sayLater(World& world, const std::string& uid, const std::string& text, const std::string& flags) {
    world.after(world.random.integer(kShortestThoughtMs, kLongestThoughtMs),
                [uid, text, flags](World& world) {
                    world.chat.say(world.players.get(uid), text, flags, contains(flags, "sys"));
                });
}

// The closing bracket is part of what is looked for, so an invitation to channel "71" does not
// match channel "7". All simulated players are tried, not only those shown online. In the answer
// the two channels change places.
void acceptDuel(World& world, const Player& challenger, std::string_view flags) {
    for (const std::string& uid : simulatedUids(world)) {
        const std::string channel = world.channelOf(world.players.get(uid));
        if (!contains(flags, "duel_to[" + channel + "]")) continue;
        sayLater(world, uid, phrase(world, "duel", challenger.nick()),
                 fmt::format("sys btl[def] duel[accept] duel_from[{}]  duel_to[{}]", channel,
                             world.channelOf(challenger)));
    }
}

// The name of the phrases that answer a text.
std::string topicOf(const World& world, std::string_view text) {
    // Only the text is lowered, so a topic's words must be in lower case to match. They match
    // inside longer words too: "hi" is found in "this". The first topic that fits wins, so their
    // order in the parameter matters.
    const std::string lowered = toLower(text);
    for (const Value& topic : simulation(world)["topics"].items()) {
        const auto is_said = [&](const Value& word) { return contains(lowered, word.text()); };
        if (std::ranges::any_of(topic["words"].items(), is_said)) return topic["phrases"].text();
    }
    return "reply";
}

// Whoever is addressed by name, or else anybody.
std::string answererOf(World& world, std::string_view text) {
    const std::vector<std::string> online = onlineSimulatedUids(world);
    // Here the case counts, unlike in topicOf(), and of several nicks in the text the first in the
    // list of players answers.
    const auto named = std::ranges::find_if(
        online, [&](const std::string& uid) { return contains(text, world.players.get(uid).nick()); });
    return named == online.end() ? world.random.pick(online) : *named;
}

}  // namespace

void appearInChat(World& world, const Player& player, int state) {
    // Counted from 0 in the player's properties and in "corp", but from 1 in the picture's suffix:
    // corporation 2 gives "#CORP3".
    const int corporation = player.props["home_corporation"].toInt();
    world.chat.setPresence(player, Value::record({
                                       {"nick", player.nick()},
                                       {"ppic", fmt::format("{}#CORP{}", player.picture(), corporation + 1)},
                                       {"level", world.config.levelAt(player.experience)},
                                       {"corp", corporation},
                                       {"inboy", state},
                                       {"killsir", player.props["battles_inrow"].intOr(0)},
                                       {"kills1h", 0},
                                       {"capsl", player.props["ui_capartkid"].intOr(0)},
                                       {"kamu", 0},
                                       {"logins", player.logins},
                                   }));
}

void respond(World& world, const Value& message) {
    const Player& speaker = world.players.get(message["ref_nick"].text());
    // Keeps simulated players from setting one another talking.
    if (speaker.simulated) return;
    const std::string flags = message["flags"].text();
    const std::string text = message["text"].text();

    if (contains(flags, "duel[ask]")) {
        acceptDuel(world, speaker, flags);
    } else if (flags.empty() && !text.starts_with('/')) {
        const std::string uid = answererOf(world, text);
        // The phrase is chosen now and said later, so it already counts as recent if another
        // message comes during the pause.
        sayLater(world, uid, phrase(world, topicOf(world, text), message["nick"].text()), "");
    }
}

}  // namespace apsis::server

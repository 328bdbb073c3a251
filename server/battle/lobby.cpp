/*
 * Keeps the tickets of waiting players and turns them into lineups, one battle per call of
 * nextLineup, which is to be called until it yields nothing. The tournament is tried first, then
 * the other tickets from the oldest on, by the rules of their queue. A lineup holds copies of its
 * tickets, so the originals can be dropped as soon as it is made. The start time of the last
 * tournament called is remembered, which keeps a round from being called twice.
 */
#include "server/battle/lobby.h"

#include <algorithm>

#include "server/api/tournament.h"
#include "server/battle/rules.h"
#include "server/world.h"

namespace apsis::server {
namespace {

// Viewers never announce themselves, so they get a moment to open their lookup.
constexpr int kViewersWaitSeconds = 3;

std::int64_t waitMs(const Value& rules) {
    return rules["wait_sec"].toInt() * kMsPerSecond;
}

bool holds(const std::vector<std::string>& uids, const std::string& uid) {
    return std::ranges::find(uids, uid) != uids.end();
}

}  // namespace

bool Lobby::admitsToTournament(World& world, const std::string& uid) const {
    // Clients ask a second or two before the start.
    const auto running = runningTournament(world);
    // Once a running round has had its call, its entrants are turned away, unless they have
    // entered the coming one as well.
    return (running && running->start != started_round_ && holds(running->entrants, uid)) ||
           holds(comingTournament(world).entrants, uid);
}

void Lobby::enter(Ticket ticket) {
    // Leaves at most one ticket per player. A new lookup goes to the back, which keeps the tickets
    // oldest first.
    leave(ticket.uid);
    tickets_.push_back(std::move(ticket));
}

void Lobby::leave(const std::string& uid) {
    std::erase_if(tickets_, [&](const Ticket& ticket) { return ticket.uid == uid; });
}

std::vector<Ticket> Lobby::waitingIn(std::string_view queue) const {
    std::vector<Ticket> waiting = tickets_;
    std::erase_if(waiting, [&](const Ticket& ticket) { return ticket.queue != queue; });
    return waiting;
}

// The pointer leads into tickets_, so it must not be kept across enter or leave.
const Ticket* Lobby::ticketOf(std::string_view uid) const {
    const auto found = std::ranges::find(tickets_, uid, &Ticket::uid);
    return found == tickets_.end() ? nullptr : &*found;
}

std::optional<Lineup> Lobby::nextLineup(World& world, const IsBusy& is_fighting) {
    // A client that has been restarted knows nothing of its lookup.
    std::erase_if(tickets_, [&](const Ticket& ticket) {
        return world.players.get(ticket.uid).session_digest != ticket.session_digest;
    });

    std::optional<Lineup> lineup = tournamentLineup(world, is_fighting);
    for (auto ticket = tickets_.begin(); !lineup && ticket != tickets_.end(); ++ticket) {
        // A definition pushed while the client is renewing its socket would be lost.
        if (ticket->queue == kTournamentQueue || !world.channels.isHeld(ticket->channel)) continue;
        lineup = ticket->queue == kDuelQueue ? duelLineup(world, *ticket) : openLineup(world, *ticket);
    }
    if (!lineup) return std::nullopt;
    // Runs after the loop, because leave erases from tickets_ and would invalidate its iterator.
    for (const Ticket& ticket : lineup->tickets) leave(ticket.uid);
    return lineup;
}

std::optional<Lineup> Lobby::openLineup(World& world, const Ticket& first) {
    const Value rules = rulesOfQueue(world, first.queue);
    // At least one, so that rules without a size cannot give an empty lineup.
    const std::size_t most = std::max(1, rules["most_players"].intOr(rules["seats"].toInt()));
    std::vector<Ticket> waiting = waitingIn(first.queue);
    std::erase_if(waiting, [&](const Ticket& ticket) { return !world.channels.isHeld(ticket.channel); });
    // A full battle starts at once, a smaller one when its first player has waited long enough.
    // With room for 4, two players wait out wait_sec, while a fourth arrival starts the battle; of
    // six, the four oldest go and two stay.
    if (waiting.size() < most && world.tickMs() - first.since_ms < waitMs(rules)) return std::nullopt;
    waiting.resize(std::min(most, waiting.size()));
    return Lineup{first.queue, waiting};
}

std::optional<Lineup> Lobby::duelLineup(World& world, const Ticket& first) {
    if (const Player* partner = world.playerOfChannel(first.duel_partner)) {
        // A simulated partner never looks for a battle, so no ticket is awaited.
        if (partner->simulated) return Lineup{first.queue, {first}, {partner->uid}};
        const Ticket* second = ticketOf(partner->uid);
        // Both must have named each other's channel, or a player could be pulled into a duel with
        // somebody who waits for another.
        if (second && second->duel_partner == first.channel) return Lineup{first.queue, {first, *second}};
    }
    // A bot stands in for a partner who does not come.
    if (world.tickMs() - first.since_ms < waitMs(rulesOfQueue(world, first.queue))) return std::nullopt;
    return Lineup{first.queue, {first}};
}

// The viewers are those who have staked on the round. The list that a client sends is not trusted, since it
// could throw a battle at anybody.
std::optional<Lineup> Lobby::tournamentLineup(World& world, const IsBusy& is_fighting) {
    const auto round = runningTournament(world);
    if (!round || round->start == started_round_) return std::nullopt;
    const Value rules = rulesOfQueue(world, kTournamentQueue);

    Lineup lineup = {std::string(kTournamentQueue)};
    bool is_complete = true;
    for (const std::string& uid : round->entrants) {
        const Ticket* ticket = ticketOf(uid);
        // Simulated entrants need no ticket and do not hold up the start; only a real player
        // without a tournament ticket makes the lineup incomplete.
        if (world.players.get(uid).simulated) {
            lineup.simulated_uids.push_back(uid);
        } else if (ticket && ticket->queue == kTournamentQueue) {
            lineup.tickets.push_back(*ticket);
        } else {
            is_complete = false;
        }
    }
    // Counted in seconds from the start of the round: a complete lineup for a start at 1000 goes
    // at 1003, an incomplete one after wait_sec, without the absent.
    if (world.now() - round->start < (is_complete ? kViewersWaitSeconds : rules["wait_sec"].toInt()))
        return std::nullopt;

    for (const std::string& uid : round->viewers) {
        const std::string channel = world.channelOf(world.players.get(uid));
        // Somebody with a ticket in any queue is about to play and is not drawn in as a viewer.
        if (world.channels.isHeld(channel) && !ticketOf(uid) && !is_fighting(uid))
            lineup.viewer_channels.push_back(channel);
    }
    const bool has_fighters = !lineup.tickets.empty() || !lineup.simulated_uids.empty();
    // Simulated players fight only if somebody watches. The round is not marked as called here, so
    // a later call can still start it.
    if (!has_fighters || (lineup.tickets.empty() && lineup.viewer_channels.empty())) return std::nullopt;
    // Set only when the lineup is certain, since from here on the round gets no other.
    started_round_ = round->start;
    return lineup;
}

}  // namespace apsis::server

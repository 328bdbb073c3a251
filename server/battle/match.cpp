/*
 * Runs one battle from its definition to its results. Commands leave moves, boosts and surrenders
 * on the fighters, and tick plays a turn when it is due, sends the changes to the audience and
 * tells the caller when the match can be removed. Seats belong to real players; a seat that is
 * released gets no more messages, and its result is kept under its token. The match ends when the
 * battle is over or nobody is left to send to.
 */
#include "server/battle/match.h"

#include <algorithm>

#include "server/api/tournament.h"
#include "server/battle/courier.h"
#include "server/battle/results.h"
#include "server/battle/rules.h"
#include "server/secrets.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kBattleCreated = 1;
// The clients' countdown is this much shorter than a turn, so that their last move arrives in time.
constexpr int kLatencySeconds = 2;
// A client that is still loading loses whatever is pushed to it.
constexpr std::int64_t kLoadingMs = 10'000;
// Lets the answer to the last move arrive before the turn does.
constexpr std::int64_t kAfterLastMoveMs = 300;
constexpr std::int64_t kBotsThinkingMs = 1500;
constexpr int kSilentTurnsBeforeTakeover = 2;
constexpr std::size_t kMostPendingBoosts = 3;

}  // namespace

// Members are initialised in the order of their declaration, whatever the order here. That must
// keep queue_ before rules_, both before battle_, and battle_ before viewers_, which moves the
// channels out of the lineup.
Match::Match(World& world, Courier& courier, Results& results, Lineup lineup)
    : world_(world),
      courier_(courier),
      results_(results),
      id_(unguessableToken()),
      queue_(lineup.queue),
      rules_(rulesOfQueue(world, queue_)),
      battle_(setUpBattle(world, lineup, rules_)),
      viewers_(std::move(lineup.viewer_channels)),
      aiming_from_ms_(world.tickMs() + kLoadingMs) {
    for (Ticket& ticket : lineup.tickets) {
        // Copied before the ticket is moved away. Players come first and simulated ones after
        // them, and conclude looks up the winner here by the fighter's index, so the two orders
        // must agree.
        uids_.push_back(ticket.uid);
        seats_.push_back({std::move(ticket)});
    }
    uids_.insert(uids_.end(), lineup.simulated_uids.begin(), lineup.simulated_uids.end());

    const Value definition = battle_.definition();
    definition.set("state", kBattleCreated);
    definition["defins_obj"].set("turnsec", rules_["turnsec"]);
    definition["defins_obj"].set("turnfsec", kLatencySeconds);
    // Comes last, since the audience is made up of the seats and viewers set above.
    send(definition);
}

Seat* Match::seatOf(std::string_view uid) {
    const auto found = std::ranges::find_if(seats_, [&](const Seat& seat) { return seat.ticket.uid == uid; });
    return found == seats_.end() || found->has_left ? nullptr : &*found;
}

void Match::submit(Seat& seat, int turn, const Move& move) {
    // A move that arrives late, for a turn already played, is dropped rather than spent on the
    // next one.
    if (turn != battle_.turn) return;
    Fighter& fighter = fighterOf(seat);
    fighter.move = move;
    // A player who moves again takes the fighter back from the pilot.
    fighter.pilot.reset();
    last_move_ms_ = world_.tickMs();
}

void Match::boost(Seat& seat, const Boost& boost) {
    std::vector<Boost>& pending = fighterOf(seat).pending_boosts;
    if (pending.size() < kMostPendingBoosts) pending.push_back(boost);
}

void Match::surrender(Seat& seat) {
    // Set before the release, which copies it into the result.
    fighterOf(seat).surrenders = true;
    release(seat);
}

std::vector<std::string> Match::audience() const {
    std::vector<std::string> channels = viewers_;
    for (const Seat& seat : seats_) {
        if (!seat.has_left) channels.push_back(seat.ticket.channel);
    }
    return channels;
}

void Match::send(const Value& message) {
    // The id must be in place before the courier runs, which copies it into the short message of a
    // long one.
    message.set("battle_id", id_);
    courier_.send(world_, audience(), message, rules_["push_bytes"].toInt());
}

bool Match::tick() {
    if (!audience().empty() && isTurnDue()) playTurn();
    // The audience is asked for again, because the turn may have released the last seat.
    if (!battle_.isOver() && !audience().empty()) return true;
    conclude();
    return false;
}

bool Match::isTurnDue() {
    // Negative while clients load or still show the last turn. With a turnsec of 20, the first
    // turn is due 30 seconds after the match is made at the latest: 10 for loading and 20 for
    // aiming.
    const std::int64_t aiming_ms = world_.tickMs() - aiming_from_ms_;
    if (aiming_ms >= rules_["turnsec"].toInt() * kMsPerSecond) return true;

    // Unlike a player, a viewer never shows that the battle has loaded.
    if (aiming_ms < 0 && battle_.turn == 0 && !viewers_.empty()) return false;

    const auto fights_on = [](const Fighter& each) { return each.isFighting() && !each.surrenders; };
    // With one fighter or none left there is nobody to aim at, so the turn only waits until the
    // last one has been shown.
    if (aiming_ms >= 0 && std::ranges::count_if(battle_.fighters, fights_on) <= 1) return true;

    bool has_moves = false;
    for (const Seat& seat : seats_) {
        const Fighter& fighter = fighterOf(seat);
        // Players who have left or are played by a pilot do not hold up the turn.
        if (seat.has_left || fighter.pilot) continue;
        if (!fighter.move) return false;
        has_moves = true;
    }
    if (has_moves) return world_.tickMs() - last_move_ms_ >= kAfterLastMoveMs;
    // With nobody to entertain, an absent player gets the whole turn to come back.
    return !viewers_.empty() && aiming_ms >= kBotsThinkingMs;
}

// A client moves by itself when its countdown ends, so silence means that it has gone.
void Match::noteSilence(Seat& seat) {
    Fighter& fighter = fighterOf(seat);
    // One missed turn counts 1 and changes nothing, a second in a row counts 2 and brings in the
    // pilot; a move in between sets the count back to 0.
    seat.silent_turns = fighter.move ? 0 : seat.silent_turns + 1;
    if (seat.has_left || fighter.pilot || seat.silent_turns < kSilentTurnsBeforeTakeover) return;
    fighter.pilot = Pilot{.skill = rules_["skill"].numberOr(0)};
    // The seat's index is added to the number of fighters, so it meets neither a fighter's index
    // nor another seat's: with 4 fighters, seat 1 gives 5.
    fighter.pending_id =
        botId(battle_.random, static_cast<int>(battle_.fighters.size() + (&seat - seats_.data())));
}

void Match::playTurn() {
    for (Seat& seat : seats_) noteSilence(seat);
    // Taken first, so that the message names the turn just played even if the battle has moved on.
    const int turn = battle_.turn;
    const TurnReport report = battle_.playTurn();
    // Aiming starts only when the clients have finished showing the turn.
    aiming_from_ms_ = world_.tickMs() + report.duration_ms;
    // Sent before the seats are released, or those who have just fallen would miss the turn that
    // felled them.
    send(Value::record({{"turn", turn}, {"turn_changes", report.changes}}));
    for (Seat& seat : seats_) {
        if (!seat.has_left && !fighterOf(seat).isFighting()) release(seat);
    }
}

void Match::release(Seat& seat) {
    seat.has_left = true;
    // Without a token the player never joined, and there is nothing to keep a result under.
    if (seat.token.empty()) return;
    const Fighter& fighter = fighterOf(seat);
    Result result = {.uid = seat.ticket.uid,
                     .queue = queue_,
                     .rewards = rules_["rewards"],
                     .won = fighter.state == FighterState::kWon,
                     .surrendered = fighter.surrenders,
                     .kills = fighter.kills};
    for (const Item& item : battle_.items) {
        if (result.won && item.is_crystal) result.trophies.push_back(item.reference);
    }
    results_.keep(world_, seat.token, std::move(result));
}

// Only a tournament's outcome matters to anybody who is not there.
void Match::conclude() {
    // A tournament that lost its audience midway is played to its end by the battle itself, so
    // nothing is sent.
    if (queue_ != kTournamentQueue) return;
    while (!battle_.isOver()) battle_.playTurn();
    const std::size_t winner = battle_.winner() - battle_.fighters.data();
    // An index past uids_ belongs to a fighter that came from neither a ticket nor the simulated
    // entrants, so there is no uid to pass.
    settleTournament(world_, winner < uids_.size() ? uids_[winner] : "");
}

}  // namespace apsis::server

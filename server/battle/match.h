// A battle that is being fought: who sits in it and who watches, and when its turns are played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/battle/roster.h"
#include "server/battle/sim/battle.h"

namespace apsis::server {

class Courier;
class Results;
class World;

// A real player's place. Its index is that of its fighter.
struct Seat {
    Ticket ticket;
    std::string token = {};  // Given at the join.
    int silent_turns = 0;
    // Once the player has a result. Any further push would break into the player's next battle.
    bool has_left = false;
};

class Match {
public:
    // Pushes the definition.
    Match(World& world, Courier& courier, Results& results, Lineup lineup);

    const std::string& id() const { return id_; }
    // Null unless the player is still in it.
    Seat* seatOf(std::string_view uid);

    // A move for another turn than the current one is ignored.
    void submit(Seat& seat, int turn, const Move& move);
    void boost(Seat& seat, const Boost& boost);
    void surrender(Seat& seat);
    void dismissViewer(const std::string& channel) { std::erase(viewers_, channel); }

    // Plays the turn if it is due. False once the match is over.
    bool tick();

private:
    Fighter& fighterOf(const Seat& seat) { return battle_.fighters[&seat - seats_.data()]; }
    std::vector<std::string> audience() const;
    void send(const Value& message);
    bool isTurnDue();
    void noteSilence(Seat& seat);
    void playTurn();
    void release(Seat& seat);
    void conclude();

    World& world_;
    Courier& courier_;
    Results& results_;
    std::string id_;
    std::string queue_;
    Value rules_;
    Battle battle_;
    std::vector<Seat> seats_;
    std::vector<std::string> uids_;  // Of the fighters who have one.
    std::vector<std::string> viewers_;
    std::int64_t aiming_from_ms_;  // When the clients will have shown the last turn.
    std::int64_t last_move_ms_ = 0;
};

}  // namespace apsis::server

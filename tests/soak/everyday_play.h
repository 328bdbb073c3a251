// A returning player's everyday play, round after round: the story at the station, a battle against a bot,
// the crystal clearing, the city's rooms, the mechanic of the fitting room, the shop, the chat with
// another player who answers, a visit to a pilot, the quest journal, a stake on the tournament, and the
// mail.
// The screen is drawn once a second, as a window would show it, so that what the driver holds counts too.
#pragma once

#include <memory>

#include "support/game_driver.h"

namespace apsis {

class Peer;

class EverydayPlay {
public:
    // For the game's driver: a player with capsules for many hours, and the real rasteriser.
    static GameOptions options();

    // Once the game made with those options is in the city.
    explicit EverydayPlay(GameDriver& game);
    ~EverydayPlay();

    // The story's branches and the pilot visited change with the round, and come round again after these.
    static constexpr int kRoundsInACycle = 3;

    // Starts and ends in the city.
    void playRound();
    int rounds() const { return rounds_; }

private:
    void readTheStory();
    void clearCrystals();
    void walkThroughTheRooms();
    void askTheMechanic();
    void lookIntoTheShop();
    void chatAndVisit();
    void readTheJournal();
    void stakeOnTheTournament();
    void readTheMail();

    GameDriver& game_;
    std::unique_ptr<Peer> friend_;
    ListenerId drawing_;
    int ticks_ = 0;
    int rounds_ = 0;
};

}  // namespace apsis

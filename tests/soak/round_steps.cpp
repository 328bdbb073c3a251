#include "soak/round_steps.h"

#include "scenarios/battle/battle_steps.h"
#include "soak/soak.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr int kMostTurns = 20;

}  // namespace

void closePages() {
    GameTutorial::cancelAllTutors();
    UIDialog::cancelModals();
}

void dismissPages(GameDriver& game, int seconds) {
    for (int second = 0; second < seconds; ++second) {
        game.wait(1000);
        closePages();
    }
}

void enterRoom(GameDriver& game, const char* room) {
    feedWatchdog();
    zunStateMan::startTransition(room, {.grad_animated = true});
    waitForRoom(game, room);
    dismissPages(game, 1);
}

void fightTheBot(GameDriver& game) {
    feedWatchdog();
    dismissPages(game, 3);
    tapLocation(game, 0);
    const Ref<MainBattle> battle = waitForBattle(game);
    for (int turn = 0; turn < kMostTurns && !battle->battle_finished; ++turn) {
        // A lesson may open over the field, such as that of a player's fourth battle, and would take the
        // shot.
        closePages();
        shootAt(game, *battle, placeOfOpponent(*battle));
    }
    closeResults(game, "BATTLE.WIN");
    dismissPages(game, 8);
}

}  // namespace apsis

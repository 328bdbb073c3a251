// The colour duel, as the shop hack starts it.
#include "game/battle/shutters.h"
#include "game/minigames/duel/duel_board.h"
#include "scenarios/shop/shop_steps.h"
#include "support/duel_steps.h"

namespace apsis {
namespace {

class Duel : public Shopping {
protected:
    // Starts the hack from the shop and returns once the duel is there. The difficulty goes into
    // the server's settings on arrival, before the duel can read it.
    Ref<MiniGameColours> startHack(int dumpness = 0, int winrate = 50) {
        arrive({.money_game = 1000, .money_real = 0}, [=](server::GameConfig& config) {
            // A Value is a handle to shared data, so setting fields without the deep copy would
            // write straight into the settings' own record. The fields not set here keep their
            // values.
            const Value hardness = config["mhacking_hardness"].deepCopy();
            hardness.set("dumpness", dumpness);
            hardness.set("winrate", winrate);
            config.set("mhacking_hardness", hardness);
        });
        openShop();
        game->tap(byKey("LABEL.MAGHACK.BT"));
        answer("OK");
        return waitForDuel(*game);
    }

    // The open shutters alone do not show that the duel has gone, so its node is looked for as
    // well.
    void waitForTheCity() {
        game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
        EXPECT_FALSE(game->sees(byTag(MiniGameColours::kTag)));
    }
};

TEST_F(Duel, AWonHackLowersPrices) {
    startHack(100, 40);
    EXPECT_TRUE(Shutters::isStvorkiActive());
    for (int turn = 0; turn < 2; ++turn) {
        playDuelTurn(*game, DuelPlay::kGreedy);
        // Long enough for the AI to answer, so that the next round begins on the player's turn.
        game->wait(2100);
    }
    game->picture("colour_duel", 1200);
    EXPECT_EQ(playDuel(*game, DuelPlay::kGreedy), FloodDuel::Outcome::kWon);
    game->waitFor(byTag(GameTutorial::SPRITE_TAG));
    EXPECT_EQ(Magaz::hacked_items.size(), 4U);
    waitForTheCity();
    // The player came with 1000, so the hack has cost 80, and winning does not give it back.
    expectSettled(920, 0);
}

TEST_F(Duel, ALostHackSaysSo) {
    startHack();
    EXPECT_EQ(playDuel(*game, DuelPlay::kHopeless), FloodDuel::Outcome::kLost);
    game->waitFor(byKey("LABEL.COLORG.LOOSE"));
    EXPECT_TRUE(Magaz::hacked_items.empty());
    waitForTheCity();
}

TEST_F(Duel, SurrenderDuringTheAisTurnEndsItWithoutAVerdict) {
    // The reference keeps the dialog alive after it has left the stage, so that its duel can still
    // be asked whose turn it was.
    const Ref<MiniGameColours> dialog = startHack();
    playDuelTurn(*game, DuelPlay::kGreedy);
    game->pressKey(Key::kEscape);
    game->picture("colour_duel_surrender");
    answer("OK");
    // An AI turn is over within 2.1 seconds. If the duel still ran after the surrender, the turn
    // would have passed back to the player by the end of this wait.
    game->wait(6000);
    waitForTheCity();
    EXPECT_EQ(dialog->duel().active_p(), FloodDuel::kAi);
    EXPECT_FALSE(game->sees(question()));
    EXPECT_FALSE(game->sees(byPicture("btmini_exit")));
    EXPECT_TRUE(Magaz::hacked_items.empty());
}

// Until the shutters have closed behind it, the room is still in reach, and what opens there opens in front.
TEST_F(Duel, GoesOnBehindWhatTheRoomOpensBeforeTheShuttersClose) {
    arrive({.money_game = 1000, .money_real = 0});
    openShop();
    // The button's place is noted while the shop is open, because the tap has to land there after
    // the duel has come up. This is also why the test does not use startHack().
    const Point shop_button = game->find(byTag("city_magbt"))->boundsIn(nullptr).center();
    game->tap(byKey("LABEL.MAGHACK.BT"));
    answer("OK");
    const Ref<MiniGameColours> dialog = waitForDuel(*game);
    game->tapAt(shop_button);
    game->waitFor(shopDialog());
    game->pressKey(Key::kEscape);
    game->wait(1000);
    EXPECT_FALSE(game->sees(shopDialog()));
    playDuelTurn(*game, DuelPlay::kGreedy);
    // The turn has passed to the AI, which shows that the duel still took the player's move after
    // the shop had been opened and closed over it.
    EXPECT_EQ(dialog->duel().active_p(), FloodDuel::kAi);
}

TEST_F(Duel, ABoardTapBeforeTheFirstPanelGivesTheAiOneMove) {
    const Ref<MiniGameColours> dialog = startHack();
    const FloodDuel& duel = dialog->duel();
    // Early enough that the colour slots are not there yet, while the board already takes taps.
    game->wait(300);
    ASSERT_FALSE(game->sees(duelSlot(0)));
    const Point corner_cell = dialog->localToGlobal({140, 140});
    const int color = duel.cell({0, 0}).color;
    // The first tile found with the corner's colour has to be the corner cell itself, and the
    // check after it makes sure of that.
    const auto tiles = game->findAll(byPicture(DuelBoard::pictureOf(color)));
    EXPECT_TRUE(tiles.at(0)->boundsIn(nullptr).contains(corner_cell));
    // The cells begin at the field's top left corner, and what of its 500 by 300 pixels they do not divide
    // is left at the other side.
    const Rect first = tiles.at(0)->boundsIn(dialog.get());
    // The field is centred across the dialog, and its middle lies at 55 percent of the height.
    EXPECT_NEAR(first.x, dialog->ww() / 2 - DuelBoard::fld_ww / 2, 0.5);
    EXPECT_NEAR(first.y, dialog->hh() * 0.55 - DuelBoard::fld_hh / 2, 0.5);
    game->tapAt(corner_cell);
    // The first tap counts as a move with the corner's colour, which is then barred to the player.
    // The second tap falls into the AI's turn and has to change nothing.
    EXPECT_TRUE(duel.isBarred(FloodDuel::kPlayer, color));
    game->tapAt(corner_cell);
    EXPECT_EQ(duel.active_p(), FloodDuel::kAi) << "taps count only on the player's turn";

    game->wait(2100);
    // A second move owed to the AI would take the turn away from the player at some point in these
    // 300 ticks, so the turn is checked at each of them and not just at the end.
    for (int tick = 0; tick < 300; ++tick) {
        ASSERT_EQ(duel.active_p(), FloodDuel::kPlayer);
        game->tick();
    }
    EXPECT_FALSE(game->sees(duelSlot(color)));
}

}  // namespace
}  // namespace apsis

// Crystal clearing, from the offer of the sale to the bonuses that come with it.
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/city/room.h"
#include "game/minigames/bo_battle1.h"
#include "game/minigames/clearing/clearing_play.h"
#include "game/minigames/clearing/move_guide.h"
#include "game/quests/game_quests.h"
#include "game/story/game_comix.h"
#include "scenarios/shop/shop_steps.h"
#include "support/grid_sketch.h"
#include "ui/dialog.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

using testing::StartsWith;

// The quest that the bonus test takes before its game and finds done after the sale.
constexpr int kBonusQuest = 106;

// Reads the first active quest and no other, so a test has to take its quest before it asks.
GameQuests::State questState() {
    return GameQuests::getUserActiveQuests(true).at(0).state;
}

// Takes a player from the city to the board and back. The board is looked up again at each call of
// room() and field(), so nothing here keeps a room alive after it has left the stage.
class Clearing : public Shopping {
protected:
    // Both balances start at zero, so whatever the tests find there later was earned by the sale
    // and its bonuses. The six pieces of item 100 are what owned(kShard) counts.
    void arriveWithLoot() { arrive({.items = {"200", "6x100"}, .money_game = 0, .money_real = 0}); }

    void enter() {
        game->tap(byTag("city_selkbt"));
        game->tap(byKey("LABEL.OMBCLEAN_BT"));
        game->waitForScreen(Constants::UISTATE_BO1BTL);
        game->wait(3000);
    }

    // Gives null while the room is not on the stage, which DoesNotOpenWithoutChips relies on.
    // field() follows the result without a check and so needs an open room.
    static Ref<BoBattle1> room() { return roomOnStage<BoBattle1>(Constants::UISTATE_BO1BTL); }
    static Match3Field& field() { return *room()->m3_field; }

    // A cell keeps its sprite's place in the field's own coordinates, while taps and pointer moves
    // take global ones.
    static Point pointOf(GridPos pos) {
        return field().localToGlobal(Point(field().cellGet(pos)->spr_x, field().cellGet(pos)->spr_y));
    }

    // The sketch goes into the top left corner of a board without pairs or toppers. Four marks far from it
    // keep new ones from appearing.
    void lay(const GridSketch& corner) {
        for (auto& row : field().field_cells) {
            for (FieldCell& cell : row) {
                // Side neighbours differ by 1 and vertical ones by 2, modulo 5, so no two touching
                // cells match: (0,0) gets 4, (1,0) gets 5 and (0,1) gets 6. The ids run from 4 to
                // 8 and leave 1 to 3 to the sketches, whose cells therefore never join the
                // filling.
                cell.cell_id = 4 + (cell.cell_x + 2 * cell.cell_y) % 5;
                cell.tops_id = 0;
                setPlusMark(cell, cell.cell_y == 12 && cell.cell_x > 8 ? room()->play().goals()[0].chip : 0);
            }
        }
        // The sketch comes after the filling because it overwrites part of it.
        applySketch(field(), corner);
        game->wait(600);
    }

    // A group that takes a crystal or a marked cell if there is one, else the largest.
    static std::optional<GridPos> bestMove() {
        std::optional<GridPos> best;
        // A lone cell scores 1, and a move has to beat that. A board without groups therefore
        // gives no move at all.
        int best_score = 1;
        for (const auto& row : field().field_cells) {
            for (const FieldCell& cell : row) {
                const auto group = getSamecellFillPositions(field(), cell.pos());
                int score = 0;
                for (const GroupMember& member : group) {
                    const bool is_prize = plusMark(*field().cellGet(member.pos)) != 0 ||
                                          isCellFrozen(field(), member.pos) == CellClass::kCrystal;
                    // One prize outweighs a large plain group: three cells with one mark make 100
                    // + 1 + 1 = 102, more than 101 plain cells. A prize that stands alone counts
                    // 1, since tapping it would collect nothing.
                    score += is_prize && group.size() > 1 ? 100 : 1;
                }
                // Equal scores keep the cell found first, so the same board gives the same move
                // each time.
                if (score > best_score) std::tie(best, best_score) = std::pair(cell.pos(), score);
            }
        }
        return best;
    }

    // Plays at most 100 moves. Where there is no group to tap, the round just lets the time pass,
    // and the next one looks at the board again.
    void playToTheWin() {
        for (int move = 0; move < 100 && !room()->play().isFinished(); ++move) {
            if (const auto pos = bestMove()) game->tapAt(pointOf(*pos));
            // The end of the wait is fixed once, when the lambda is made: 2.5 seconds of game time
            // from the tap, or sooner if the game finishes.
            game->waitUntil("the move has played out", [end = game->clock().tickMs() + 2500, this] {
                return room()->play().isFinished() || game->clock().tickMs() > end;
            });
        }
        ASSERT_TRUE(room()->play().isFinished());
    }

    void waitForTheSale() {
        game->waitForScreen(Constants::UISTATE_MAINCITY);
        game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
    }
};

TEST_F(Clearing, AGamePlayedToTheEndSellsTheCrystals) {
    arriveWithLoot();
    enter();
    game->wait(6000);
    game->moveTo(pointOf(*bestMove()));
    game->picture("crystal_clearing");
    // The cell under the pointer gets no arrow of its own, hence the one added to the count.
    EXPECT_EQ(game->findAll(byTag(MoveGuide::kArrowTag)).size() + 1,
              getSamecellFillPositions(field(), *bestMove()).size());
    // The crystals stay with the player during the game. They go when it is won, and six of them
    // bring six of the real money.
    EXPECT_EQ(owned(kShard), 6);

    playToTheWin();
    game->picture("crystal_clearing_won", 300);
    waitForTheSale();
    game->waitForServer();
    EXPECT_EQ(game->storedPlayer().money_real, 6);
    EXPECT_EQ(owned(kShard), 0);
}

// In the corner the cell can go one step right or down, or leave over the edge and come back at
// the far end of its row or column, cell 12. These are the four places searched below, one for
// each arrow.
TEST_F(Clearing, ALoneCellShiftsItsLine) {
    arriveWithLoot();
    enter();
    lay({"1 "});
    game->moveTo(pointOf({0, 0}));
    EXPECT_EQ(game->findAll(byTag(MoveGuide::kArrowTag)).size(), 4U);
    game->tapAt(pointOf({0, 0}));
    game->wait(1100);
    EXPECT_FALSE(game->sees(byTag(MoveGuide::kArrowTag)));

    int found = 0;
    for (const GridPos pos : {GridPos{1, 0}, {12, 0}, {0, 1}, {0, 12}}) {
        const FieldCell& cell = *field().cellGet(pos);
        // The filling has no cell with id 1, so a match can only be the cell that was tapped.
        found += cell.cell_id == 1;
        // The sprites have to be back at their cells' places once the shift has played out.
        EXPECT_EQ(cell.cell_spr->position(), Point(cell.spr_x, cell.spr_y));
    }
    EXPECT_EQ(found, 1);
}

TEST_F(Clearing, BombsChainAndIceThaws) {
    arriveWithLoot();
    enter();
    // The tap takes the pair of 1s. The bomb at (1,0) clears the cells around it, among them the
    // second bomb at (2,1), which in turn reaches column 3. There (3,0) goes, but the frozen (3,1)
    // loses just its ice and stays as a plain 2. Column 4 is out of reach.
    lay({"1 1b2 3 2 ",  //
         "3 2 3b2f3 ",  //
         "2 3r2 3 2 "});
    game->tapAt(pointOf({0, 0}));
    game->picture("crystal_clearing_blast", 900);
    game->wait(400);
    // Read while the holes are still open. Later new cells fill them, which the end of the test
    // checks.
    EXPECT_THAT(sketchOf(field())[0], StartsWith(". . . . 2 "));
    EXPECT_THAT(sketchOf(field())[1], StartsWith(". . . 2 3 "));
    EXPECT_FALSE(game->sees(byPicture("cellt_froz").inside(byNode(field().cellGet({3, 1})->cell_spr))));

    game->wait(6000);
    for (const std::string& row : sketchOf(field())) EXPECT_THAT(row, testing::Not(testing::HasSubstr(".")));
}

TEST_F(Clearing, BonusesOfAGameLeftInABlastComeWithTheNextSale) {
    arriveWithLoot();
    ASSERT_TRUE(GameQuests::takeNewQuest(kBonusQuest));
    enter();
    // Four equal cells make one group, so a single tap sets off all four marks.
    lay({"1$1$1e1r"});
    game->tapAt(pointOf({0, 0}));
    game->wait(300);
    // A strong reference would itself keep the room alive, and the check that it is gone could not
    // pass.
    const Weak<BoBattle1> left = room();
    game->pressKey(Key::kEscape);
    game->waitForScreen(Constants::UISTATE_MAINCITY);
    game->wait(5000);
    EXPECT_TRUE(left.expired());
    // Leaving early sells nothing and pays nothing yet; the quest has not moved either.
    EXPECT_EQ(owned(kShard), 6);
    expectSettled(0, 0);
    EXPECT_EQ(questState(), GameQuests::QUESTSTATE_INPROGRESS);

    game->tap(byTag("city_selkbt"));
    // This sale goes without a game, so the bonuses below can only come from the one that was
    // left.
    game->tap(byKey("LABEL.OMBSELL_FBT"));
    waitForTheSale();
    game->picture("crystal_clearing_bonuses", 300);
    // Two bonuses of 5 make the 10, and the six crystals make the 6.
    expectSettled(10, 6);
    EXPECT_EQ(questState(), GameQuests::QUESTSTATE_DONE_SUCCESS);
    EXPECT_THAT(catalogueTaps(), testing::ElementsAre("1|apply|5 *2", "3|apply|1"));
    // The sale has to empty the list of waiting bonuses, or a later one could pay them again.
    EXPECT_TRUE(MainCity::startBattle_minigameWins.empty());
}

TEST_F(Clearing, ANewcomerIsToldTheRules) {
    arriveWithLoot();
    // With no wins on record the player counts as a newcomer, whatever else they own.
    GameDBv3::setUserSrvPropI(nullptr, "bo_games_wins", 0);
    BoBattle1::openBoBattle(0);
    game->waitFor(byTag(GameTutorial::SPRITE_TAG));
    game->picture("crystal_clearing_rules", 9000);
    game->tap(byKey("LABEL.TUTORIAL.NEXT"));
    game->picture("crystal_clearing_rules2", 9000);
    game->tap(byKey("LABEL.TUTORIAL.NEXT"));
    game->waitFor(byTag(UIHinting::SPRITEINFPNL_TAG));
    game->picture("crystal_clearing_reminder");
    playToTheWin();
    game->waitForScreen(Constants::UISTATE_MAINCITY);
    EXPECT_EQ(owned(kShard), 6) << "without a win action nothing is sold";
}

TEST_F(Clearing, APlayerWhoHasSoldCrystalsIsNotToldTheRules) {
    arriveWithLoot();
    // With the page marked as not yet shown, its absence below can only be due to the player's
    // record.
    GameTutorial::resetTutorialWindowShown("TUTORIAL.BATTLE.BO1INFO_A2");
    BoBattle1::openBoBattle(0);
    game->waitForScreen(Constants::UISTATE_BO1BTL);
    game->wait(3000);
    EXPECT_FALSE(game->sees(byTag(GameTutorial::SPRITE_TAG)));
}

TEST_F(Clearing, ATalkShutsTheBoardOutAndADialogDoesNot) {
    arriveWithLoot();
    enter();
    lay({"1 1 "});
    // An empty sprite is enough: the board goes by the tag of the talk and not by its contents.
    const Ref<UISprite> talk = UISprite::create();
    UIDialogUtil::tagContainer(talk, GameComix_v2::COMIX_SPRITE_TAG);
    room()->addChild(talk);
    game->tapAt(pointOf({0, 0}));
    game->wait(500);
    EXPECT_THAT(sketchOf(field())[0], StartsWith("1 1 "));

    UISprite::unchild(talk);
    UIDialog::showAlert("Связь восстановлена.");
    // The same tap on the same pair now goes through, although the alert is open.
    game->tapAt(pointOf({0, 0}));
    game->wait(500);
    EXPECT_THAT(sketchOf(field())[0], testing::Not(StartsWith("1 1 ")));
}

TEST_F(Clearing, DoesNotOpenWithoutChips) {
    // The empty record leaves the room no chips to build a board from.
    arrive({}, [](server::GameConfig& config) { config.set("ombcleargame_lims", Value::record()); });
    game->allowWarning("no chips");
    BoBattle1::openBoBattle(5);
    game->wait(3000);
    EXPECT_FALSE(room());
    EXPECT_THAT(game->warnings().back(), testing::HasSubstr("no chips"));
}

}  // namespace
}  // namespace apsis

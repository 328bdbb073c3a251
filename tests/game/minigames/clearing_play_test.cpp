/*
 * Plays the clearing game on small boards drawn as text and compares the board after a given time
 * with another drawing. start builds the grid and the play from the drawing, and the fixture
 * serves as the view, recording sounds and wins. Clears and shifts run on the time of the core
 * environment, while falling and refilling also need stepClock. Tests that call core.advance alone
 * therefore see the gaps stay open.
 */
#include "game/minigames/clearing/clearing_play.h"

#include <gmock/gmock.h>

#include "support/core_environment.h"
#include "support/grid_sketch.h"

namespace apsis {
namespace {

using testing::ElementsAre;

constexpr int kA = 9;
constexpr int kB = 10;

class ClearingPlayTest : public testing::Test, public ClearingView {
protected:
    // Refills bring colour 8, so that they can be told apart.
    void start(const GridSketch& rows, std::vector<ClearingGoal> goals = {{.chip = kA, .needed = 9}}) {
        description.field_hh = static_cast<int>(rows.size());
        // A cell takes two characters, its piece and what lies on it, so a row is half as wide as
        // its text is long.
        description.field_ww = static_cast<int>(rows[0].size() / 2);
        grid.emplace(description);
        applySketch(*grid, rows);
        play = make<ClearingPlay>(*grid, *this, ClearingHardness{.chips = {8}}, std::move(goals));
        play->onTopperActed = [this](int topper) { acted.push_back(topper); };
    }

    void runClock(int ms) {
        for (int passed = 0; passed < ms; passed += 100) {
            // Time moves first, so stepClock sees what came due in this slice of 100 ms.
            core.advance(100);
            play->stepClock();
        }
    }

    GridSketch sketch() const { return sketchOf(*grid); }
    void playSound(std::string_view id, double) override { sounds.emplace_back(id); }
    void allSloyrealCollected() override { ++wins; }

    CoreEnvironment core;
    GridDescription description = ConstantsBO1::m3defn;
    std::optional<Match3Grid> grid;
    // Declared after the grid and so destroyed before it, as the play is made with a reference to
    // it.
    Ref<ClearingPlay> play;
    std::vector<int> acted;
    std::vector<std::string> sounds;
    int wins = 0;
};

TEST_F(ClearingPlayTest, AGroupReachesThroughCrystalsAndIceButOnlyThawsTheIce) {
    start({"1 A B 1 2 ",  //
           "1f2 1#2 1 ",  //
           "1 3 1 3 3 "});
    // A crystal, an iced piece, a blocker and a place off the board cannot start a group.
    for (const GridPos refused : {GridPos{1, 0}, {0, 1}, {2, 1}, {9, 9}}) play->interactOnTap(refused);
    EXPECT_THAT(sounds, testing::IsEmpty());

    // The group runs along the top row through both crystals, and down through the ice to the
    // piece below it. The iced piece loses its ice and stays; the blocker of the same colour is
    // not reached.
    play->interactOnTap({0, 0});
    core.advance(120);
    // The pieces go one after another, the tapped one first.
    EXPECT_EQ(sketch()[0], ". A B 1 2 ");
    core.advance(300);
    EXPECT_THAT(sketch(), ElementsAre(". . . . 2 ", "1 2 1#2 1 ", ". 3 1 3 3 "));
    EXPECT_EQ(play->goals()[0].current, 1);
    EXPECT_THAT(acted, ElementsAre(ConstantsBO1::kIce));
}

TEST_F(ClearingPlayTest, AGroupEndsAfterTwentyStepsAndAtMovingCells) {
    std::string row;
    for (int i = 0; i < 23; ++i) row += "1 ";
    start({row});
    // The start and twenty steps make 21 of the 23 cells.
    EXPECT_EQ(getSamecellFillPositions(*grid, {0, 0}).size(), 21U);
    // A lock that lasts beyond the present marks the cell as moving. The group then ends before
    // it, with cells 0 to 3, and cannot start on it.
    grid->cellGet({4, 0})->ts_locked = zunTimeUtil::getTickMs() + 50;
    EXPECT_EQ(getSamecellFillPositions(*grid, {0, 0}).size(), 4U);
    EXPECT_TRUE(getSamecellFillPositions(*grid, {4, 0}).empty());
}

TEST_F(ClearingPlayTest, AShiftCarriesToppersAroundTheEdgeAndLeavesMarks) {
    start({"1 2b3 A ", "4 5f6 7 ", "1#2 . 4 "});
    setPlusMark(*grid->cellGet({1, 0}), kB);
    EXPECT_FALSE(play->doCycleShift({0, 1}, {1, 0})) << "ice";
    EXPECT_FALSE(play->doCycleShift({0, 0}, {0, 1})) << "a blocker";
    EXPECT_FALSE(play->doCycleShift({2, 0}, {0, -1})) << "a gap";

    // The pieces move against the given direction: {1, 0} takes the row to the left, and the first
    // piece returns at the right end.
    EXPECT_TRUE(play->doCycleShift({1, 0}, {1, 0}));
    EXPECT_FALSE(play->doCycleShift({3, 1}, {0, 1})) << "a moving cell";
    core.advance(700);
    EXPECT_EQ(sketch()[0], "2b3 A 1 ");
    // The topper travelled with its piece to column 0, but the mark belongs to the cell and stays.
    EXPECT_EQ(plusMark(*grid->cellGet({1, 0})), kB);

    EXPECT_TRUE(play->doCycleShift({3, 1}, {0, -1}));
    core.advance(700);
    EXPECT_THAT(sketch(), ElementsAre("2b3 A 4 ", "4 5f6 1 ", "1#2 . 7 "));
}

TEST_F(ClearingPlayTest, BlastsSetEachOtherOffAndSpareBlockers) {
    start({"1b1 2 3 4 ",  //
           "2#3b4f5 6 ",  //
           "4 5 6r7 A ",  //
           "1 2 3 4 5 "});
    // The bomb in the corner clears its neighbours and sets off the one at (1, 1). That one thaws
    // the iced 4 and reaches the "r", which clears the whole third row with the crystal. The
    // blocker at (0, 1) survives both blasts, and the fourth row is out of reach.
    play->interactOnTap({1, 0});
    core.advance(1200);
    EXPECT_THAT(sketch(), ElementsAre(". . . 3 4 ", "2#. 4 5 6 ", ". . . . . ", "1 2 3 4 5 "));
    EXPECT_EQ(play->goals()[0].current, 1);
}

TEST_F(ClearingPlayTest, PiecesFallAsFarAsBlockersAllowAndTheRestIsRefilled) {
    start({"2 3f", "4#. ", "1 5 ", "1 1 "});
    play->interactOnTap({0, 3});
    runClock(1400);
    // In the right column the iced 3 falls together with its ice. On the left the 2 rests on the
    // blocker, so the cells under it stay empty until the refill, which fills them too.
    EXPECT_THAT(sketch(), ElementsAre("2 . ", "4#. ", ". 3f", ". 5 "));
    runClock(2000);
    EXPECT_THAT(sketch(), ElementsAre("2 8 ", "4#8 ", "8 3f", "8 5 "));
}

TEST_F(ClearingPlayTest, AClearCallsOffTheRefillThatIsUnderWay) {
    start({"1 2 ", "1 2 ", "1 3 ", "1 4 "});
    play->interactOnTap({0, 0});
    while (grid->cellGet({0, 3})->cell_id != 8) runClock(100);
    // A marked cell would turn into a crystal when cleared, so the marks go to make sure that both
    // cells become empty.
    setPlusMark(*grid->cellGet({1, 0}), 0);
    setPlusMark(*grid->cellGet({1, 1}), 0);
    play->interactOnTap({1, 0});
    runClock(1000);
    // The second clear also stops the refill of the left column, whose top cell is still open
    // after a second.
    EXPECT_EQ(sketch()[0], ". . ");
    runClock(3000);
    EXPECT_EQ(sketch()[0], "8 8 ");
}

TEST_F(ClearingPlayTest, MarksGrowTheCrystalsThatWinTheGame) {
    start({"1 1 2 2 2 2 "}, {{.chip = kA, .needed = 1}});
    setPlusMark(*grid->cellGet({1, 0}), kA);
    play->interactOnTap({0, 0});
    core.advance(400);
    // The marked cell is cleared like its neighbour, but a crystal grows in it and uses up the
    // mark.
    EXPECT_EQ(sketch()[0], ". A 2 2 2 2 ");
    EXPECT_EQ(plusMark(*grid->cellGet({1, 0})), 0);

    // The group takes the crystal at its second cell and wins, so the three pieces on the right
    // are never cleared.
    play->interactOnTap({2, 0});
    core.advance(1000);
    EXPECT_EQ(wins, 1);
    EXPECT_THAT(sketch()[0], testing::EndsWith("2 2 2 ")) << "the clears that were still due are refused";
    EXPECT_EQ(play->doCollectCell(kA), 0);
}

TEST_F(ClearingPlayTest, AMetGoalCountsOnButGetsNoNewMarks) {
    start({"1 2 3 4 5 6 "}, {{.chip = kA, .needed = 1}, {.chip = kB, .needed = 1}});
    play->doCollectCell(kA);
    EXPECT_EQ(play->doCollectCell(kA), 1);
    EXPECT_EQ(wins, 0);
    // Many rounds show that marks stop at four on this board, and that they are of the open goal's
    // kind alone.
    for (int i = 0; i < 200; ++i) play->doUpdateBgplusch();
    std::vector<int> marks;
    for (const FieldCell& cell : grid->field_cells[0]) marks.push_back(plusMark(cell));
    EXPECT_THAT(marks, testing::UnorderedElementsAre(0, 0, kB, kB, kB, kB));
}

TEST_F(ClearingPlayTest, ABoardWithoutPairsGetsSomeAfterAPause) {
    const GridSketch stuck = {"1 2 3 ", "4 5 6 ", "7 1 2 "};
    start(stuck);
    play->doRythmtickField(true);
    // The first tick finds no pair but changes nothing yet; the tick 5.1 seconds later does.
    EXPECT_EQ(sketch(), stuck);
    core.advance(5100);
    play->doRythmtickField(true);
    EXPECT_NE(sketch(), stuck);
}

TEST_F(ClearingPlayTest, NothingHappensAfterTheGameIsDropped) {
    start({"1b1 2 "});
    play->interactOnTap({0, 0});
    // Dropped before the first clear is due, so what the tap scheduled must not touch the grid any
    // more.
    play.reset();
    core.advance(1000);
    EXPECT_EQ(sketch()[0], "1b1 2 ");
}

TEST_F(ClearingPlayTest, ACycleHasOneFinalBeat) {
    EXPECT_TRUE(drawBeats(0).empty());
    const std::vector<Beat> beats = drawBeats(8);
    EXPECT_EQ(beats.size(), 16U);
    EXPECT_EQ(std::count(beats.begin(), beats.end(), Beat::kFinal), 1);
    EXPECT_GE(std::count(beats.begin(), beats.end(), Beat::kNone), 8);
}

TEST(ClearingGoals, FollowTheSaleAndTheLevel) {
    // From level 3 on, 12 stays 12 and 25 is held at 20, while level 2 lowers 12 to 5. The small
    // values 0 and 1 still ask for 2 and 3.
    const int targets[][3] = {{0, 9, 2}, {1, 9, 3}, {12, 2, 5}, {12, 3, 12}, {25, 3, 20}};
    for (const auto& [win_omb, level, target] : targets) EXPECT_EQ(clearingTarget(win_omb, level), target);

    const auto needs = [](int target, const std::vector<int>& kinds) {
        std::vector<int> result;
        for (const ClearingGoal& goal : splitTarget(target, kinds)) result.push_back(goal.needed);
        return result;
    };
    // A kind gets what is left divided by the number of kinds: 10 / 3 = 3, then 7 / 3 = 2, and the
    // last takes the remaining 5. With a target of 2 the shares are raised, so together they ask
    // for more than the target.
    EXPECT_THAT(needs(10, {9, 10, 11}), ElementsAre(3, 2, 5));
    EXPECT_THAT(needs(2, {9, 10, 11}), ElementsAre(1, 1, 2));
    EXPECT_THAT(needs(5, {9, 10}), ElementsAre(2, 3));
}

}  // namespace
}  // namespace apsis

/*
 * Checks the duel in which two sides take neighbouring cells by choosing a colour, and the order
 * in which a map is opened. Settings come from JSON percentages; the rule tests draw their board
 * as text, so that chains and blockers are known exactly. A turn changes owners and colours,
 * passes the move on and may settle the result, which later calls then respect. Where chance is
 * involved, the tests repeat the call and check bounds or the set of results.
 */
#include "game/minigames/duel/flood_duel.h"

#include <gmock/gmock.h>

#include <set>

#include "base/json.h"
#include "game/social/game_ratings.h"
#include "support/core_environment.h"

namespace apsis {
namespace {

using Outcome = FloodDuel::Outcome;

class FloodDuelTest : public testing::Test {
protected:
    static DuelSettings settings(std::string_view json) { return DuelSettings::from(parseJson(json)); }

    // Digits are neutral colours, P and A the sides, # a blocker.
    static FloodDuel board(const std::vector<std::string>& rows, DuelSettings settings) {
        FloodDuel::Cells cells;
        for (const std::string& row : rows) {
            cells.emplace_back();
            for (const char sign : row) {
                const auto owner = sign == 'P'   ? FloodDuel::kPlayer
                                   : sign == 'A' ? FloodDuel::kAi
                                                 : FloodDuel::kNobody;
                // An owned cell starts with its side's value as colour instead of one from the
                // palette. The test of owner relies on kNobody being zero.
                cells.back().push_back({sign == '#' ? FloodDuel::kBlocker
                                        : owner     ? owner
                                                    : sign - '0',
                                        owner});
            }
        }
        // The size follows from the drawing, whatever the caller's settings say.
        settings.hh = static_cast<int>(rows.size());
        settings.ww = static_cast<int>(rows[0].size());
        return {settings, cells};
    }

    CoreEnvironment core;
};

TEST_F(FloodDuelTest, SettingsFollowFromPercents) {
    const char* json = R"({"ww": 10, "hh": 6, "colors": 12, "winrate": 51, "blokerate": 10})";
    // 51 percent of 60 cells is 30.6, cut to 30. The number of colours is kept between 2 and 8.
    EXPECT_EQ(settings(json).dots2win, 30);
    EXPECT_EQ(settings(json).dots2blk, 6);
    EXPECT_EQ(settings(json).colors, 8);
    EXPECT_EQ(settings(R"({"colors": 1})").colors, 2);
    // Settings read from here on see the debug switch, which raises 6 blockers to 9 but adds none
    // when no rate is given.
    zunConfigs::IS_DEBUG = 1;
    EXPECT_EQ(settings(json).dots2blk, 9);
    EXPECT_EQ(settings(R"({"ww": 10, "hh": 6})").dots2blk, 0);
}

TEST_F(FloodDuelTest, SidesStartWithTheirColumnsAndBlockersStayInside) {
    // Blockers and colours are drawn at random, so the bounds are checked on twenty boards.
    for (int round = 0; round < 20; ++round) {
        const FloodDuel duel(settings(R"({"ww": 10, "hh": 6, "colors": 4, "blokerate": 20})"));
        for (int y = 0; y < 6; ++y) {
            EXPECT_EQ(duel.cell({0, y}).owner, FloodDuel::kPlayer);
            EXPECT_EQ(duel.cell({9, y}).owner, FloodDuel::kAi);
        }
        for (int x = 0; x < 10; ++x) EXPECT_LT(std::max(duel.cell({x, 0}).color, duel.cell({x, 5}).color), 4);
        // 20 percent of 60 cells allows 12 blockers, but fewer may be placed.
        EXPECT_THAT(duel.blokes(), testing::AllOf(testing::Ge(1), testing::Le(12)));
        // The two side columns of 6 are owned from the start, which leaves 48 of the 60 cells.
        EXPECT_EQ(duel.freeCells(), 48 - duel.blokes());
    }
    // Boards this small get no blockers, however high the rate. With a win rate of 0 the duel is
    // won before the first turn.
    EXPECT_EQ(FloodDuel(settings(R"({"ww": 4, "hh": 3, "blokerate": 90})")).blokes(), 0);
    EXPECT_EQ(FloodDuel(settings(R"({"ww": 1, "hh": 1, "blokerate": 100})")).blokes(), 0);
    EXPECT_EQ(FloodDuel(settings(R"({"ww": 4, "hh": 4, "winrate": 0})")).win_state(), Outcome::kWon);
}

TEST_F(FloodDuelTest, ATurnTakesWholeChainsThatTouchItsArea) {
    FloodDuel duel = board({"333#3A",  //
                            "30303A",  //
                            "P030#A"},
                           {.colors = 4});
    // With true the turn is merely counted: the player still owns one cell afterwards and is still
    // to move.
    EXPECT_EQ(duel.makeATurn(FloodDuel::kPlayer, 3, true), 6);
    EXPECT_EQ(duel.makeATurn(FloodDuel::kPlayer, FloodDuel::kBlocker), 0);
    EXPECT_EQ(duel.calcOwned(FloodDuel::kPlayer), 1);
    EXPECT_EQ(duel.active_p(), FloodDuel::kPlayer);

    // The chain climbs from P along the left edge and the top row and comes down in the third
    // column, six cells in all. The two 3s on the right are cut off by a blocker and a 0.
    EXPECT_EQ(duel.makeATurn(FloodDuel::kPlayer, 3), 6);
    EXPECT_EQ(duel.cell({0, 2}).color, 3);
    EXPECT_EQ(duel.cell({4, 0}).owner, FloodDuel::kNobody);
    EXPECT_EQ(duel.active_p(), FloodDuel::kAi);
}

TEST_F(FloodDuelTest, EndsOnTheTargetOrAsSoonAsItIsOutOfReach) {
    FloodDuel won = board({"P0013#A"}, {.colors = 4, .dots2win = 3});
    // The two 0s and the player's own cell reach the target of 3. After that a turn takes nothing.
    won.makeATurn(FloodDuel::kPlayer, 0);
    EXPECT_EQ(won.win_state(), Outcome::kWon);
    EXPECT_EQ(won.makeATurn(FloodDuel::kPlayer, 1), 0);

    FloodDuel lost = board({"P0#13A"}, {.colors = 4, .dots2win = 4});
    // One owned and three free cells can still make 4, although two of them lie behind the
    // blocker. Once the AI has taken the 3, at most 3 are possible.
    EXPECT_FALSE(lost.isOver());
    lost.makeATurn(FloodDuel::kAi, 3);
    EXPECT_EQ(lost.win_state(), Outcome::kLost);
    EXPECT_EQ(lost.freeCells(), 2);
}

TEST_F(FloodDuelTest, TheAiIsAsGreedyAsItsDumpnessAllows) {
    const std::vector<std::string> rows = {"A0P", "A11", "A22"};
    const auto picks = [&](std::optional<double> dumpness) {
        FloodDuel duel = board(rows, {.colors = 3, .dumpness = dumpness});
        std::set<int> colors;
        for (int i = 0; i < 50; ++i) colors.insert(duel.chooseAiColor());
        return colors;
    };
    // Colour 0 would gain one cell, colours 1 and 2 two each. At -1 just the best are picked, at
    // 100 the worst, and without a value the result is the same as at 100.
    EXPECT_THAT(picks(-1), testing::ElementsAre(1, 2));
    EXPECT_THAT(picks(100), testing::ElementsAre(0));
    EXPECT_THAT(picks(std::nullopt), testing::ElementsAre(0));

    FloodDuel duel = board(rows, {.colors = 3, .dumpness = 100});
    duel.makeATurn(FloodDuel::kAi, 0);
    // The AI's own colour would gain nothing, so it is avoided even at 100.
    for (int i = 0; i < 20; ++i) EXPECT_NE(duel.chooseAiColor(), 0);
}

TEST_F(FloodDuelTest, TheOpeningOrderReachesEveryCellFromAnEarlierNeighbour) {
    for (const int seed : {-1, 0, 7}) {
        const std::vector<OpenedCell> order = GameRatings::generateOpenessMap(seed, 6, 4, GridPos{2, 1});
        ASSERT_EQ(order.size(), 24U);
        EXPECT_EQ(order[0], (OpenedCell{{2, 1}, {}}));
        std::set<std::pair<int, int>> seen = {{2, 1}};
        // The parent must have come earlier and be a direct neighbour. The failing second insert
        // rules out repeats, so 24 entries are 24 different cells.
        for (auto cell = order.begin() + 1; cell != order.end(); ++cell) {
            EXPECT_TRUE(seen.contains({cell->parent->x, cell->parent->y}));
            EXPECT_EQ(std::abs(cell->pos.x - cell->parent->x) + std::abs(cell->pos.y - cell->parent->y), 1);
            EXPECT_TRUE(seen.insert({cell->pos.x, cell->pos.y}).second);
        }
        // A seed other than 0 repeats its order; 0 gives a new one with the next call.
        EXPECT_EQ(order == GameRatings::generateOpenessMap(seed, 6, 4, GridPos{2, 1}), seed != 0);
    }
    EXPECT_EQ(GameRatings::generateOpenessMap(-1, 3, 2)[0].pos, (GridPos{0, 1}));
    EXPECT_TRUE(GameRatings::generateOpenessMap(-1, 0, 5).empty());
}

}  // namespace
}  // namespace apsis

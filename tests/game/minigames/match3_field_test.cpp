/*
 * Drives a live Match3Field, built from the ConstantsBO1 grid description, through filling,
 * swapping, collecting, animating and tapping. A test sketches the cells, calls the field, and
 * then lets updateView turn pending work into sprites and locks before it looks at them. Time
 * belongs to the stage: run moves it on, so locks, gaps between toppers and animations are checked
 * to the millisecond. The field keeps its state between calls within one test, and many
 * expectations rest on the ones before them.
 */
#include "game/minigames/match3/match3_field.h"

#include <map>

#include "support/grid_sketch.h"
#include "support/stage_environment.h"

namespace apsis {
namespace {

using testing::ElementsAre;

class Match3FieldTest : public StageEnvironment {
protected:
    Match3FieldTest() {
        zunAssetMan::unpackTextureAtlas("bo1_parts_xml", "bo1_parts");
        field = make<Match3Field>(description);
        layer->addChild(field);
    }

    FieldCell& cell(int x, int y) { return *field->cellGet({x, y}); }
    // ts_locked is a point in time, not a duration, so the current tick is taken off. A lock that
    // has run out gives 0 instead of a negative number.
    std::int64_t lockOf(int x, int y) {
        return std::max<std::int64_t>(cell(x, y).ts_locked - zunTimeUtil::getTickMs(), 0);
    }
    // How far the piece is drawn from the resting place of its cell; a zero point means that it
    // has settled.
    Point offsetOf(int x, int y) {
        return cell(x, y).cell_spr->position() - Point(cell(x, y).spr_x, cell(x, y).spr_y);
    }

    void draw(const GridSketch& rows) {
        applySketch(*field, rows);
        field->updateView();
        run(400);
    }

    // Refills the field with pieces of kind 1 and counts the cells by topper id. Id 0 stands for a
    // cell without a topper, so a count of 81 there means that none was placed, and an id that
    // never came up reads as 0.
    std::map<int, int> fillToppers(const std::vector<int>& toppers, const FillOptions& options) {
        field->randomizeCells({1}, description.probs_cell, toppers, description.probs_tops, options);
        std::map<int, int> counts;
        for (const auto& row : field->field_cells) {
            for (const FieldCell& each : row) ++counts[each.tops_id];
        }
        return counts;
    }

    const GridDescription description = ConstantsBO1::m3defn;
    Ref<Match3Field> field;
};

TEST_F(Match3FieldTest, FillsOnlyWhatItIsAskedTo) {
    const auto fill = [&](const FillOptions& options) {
        return field->randomizeCells({9, 10}, description.probs_cell, {}, {}, options);
    };
    // The limit lets one row of nine be filled. The next call finds the other 81 - 9 = 72 cells
    // empty, and the last finds none.
    EXPECT_EQ(fill({.limit2line = 0}), 9);
    EXPECT_GE(cell(0, 0).cell_id, 9) << "kinds without a weight are drawn when there are no others";
    EXPECT_EQ(fill({.empty = true}), 72);
    EXPECT_EQ(fill({.empty = true}), 0);
}

TEST_F(Match3FieldTest, ToppersKeepToTheirCountsAndGaps) {
    EXPECT_EQ(fillToppers({1, 3, 9}, {})[0], 81);
    EXPECT_EQ(fillToppers({2}, {.ignormaxin = true})[2], 81);
    // The order and the clock matter here: the first fill places one topper, an immediate second
    // fill is too early for another, and after 4100 ms one is due again.
    EXPECT_EQ(fillToppers({2}, {})[2], 1);
    EXPECT_EQ(fillToppers({2}, {})[2], 0);
    run(4100);
    EXPECT_EQ(fillToppers({2}, {})[2], 1);

    EXPECT_EQ(fillToppers({7}, {.ignormaxin = true})[7], 30);
    EXPECT_EQ(fillToppers({8}, {})[8], 1);
    EXPECT_EQ(fillToppers({7, 8}, {.ignormaxin = true})[0], 81) << "those that came too soon have counted";
}

TEST_F(Match3FieldTest, ASwapMovesThePieceAndLeavesThePosition) {
    draw({"1b. . "});
    cell(0, 0).anydata.set("of_piece", 1);
    cell(0, 0).fixed_anydata.set("of_position", 1);
    // Two cells sketched as dots cannot be swapped, nor can a piece go to column -1. Both refusals
    // must leave the piece at 0,0 for the swap that follows.
    EXPECT_FALSE(field->cellDoSwap({1, 0}, {2, 0}));
    EXPECT_FALSE(field->cellDoSwap({0, 0}, {-1, 0}));
    ASSERT_TRUE(field->cellDoSwap({0, 0}, {1, 0}));
    field->updateView();
    // No time has run since the swap, so the piece is still drawn 10 to the left of its new cell,
    // on the side it came from.
    EXPECT_EQ(offsetOf(1, 0), Point(-10, 0));
    EXPECT_EQ(cell(1, 0).tops_spr->parent(), cell(1, 0).cell_spr.get());
    EXPECT_TRUE(cell(1, 0).anydata.has("of_piece"));
    EXPECT_TRUE(cell(0, 0).fixed_anydata.has("of_position"));

    // The callback can veto a collection. Without params it returns false and the piece stays;
    // with true the piece goes, along with its anydata and its sprite.
    field->onCollect = [](FieldCell&, const Value& params) { return params.truthy(); };
    EXPECT_FALSE(field->cellCollect({1, 0}));
    EXPECT_EQ(cell(1, 0).cell_id, 1);
    EXPECT_TRUE(field->cellCollect({1, 0}, true));
    EXPECT_EQ(lockOf(1, 0), 0);
    EXPECT_TRUE(cell(1, 0).anydata.empty());
    EXPECT_EQ(field->field_layer_cell1->numChildren(), 0);
}

TEST_F(Match3FieldTest, AnimationsLockTheirCellAndEndInPlace) {
    draw({"1 "});
    // Each animation with the lock in ms expected right after it starts. FALL2 and SHOW2 last for
    // the time passed in, 420, while the others have locks of their own.
    const std::pair<Match3Field::Animation, int> locks[] = {
        {Match3Field::ANIM_DEF_SHOW_CELL, 150}, {Match3Field::ANIM_DEF_SHOW_TOPS, 300},
        {Match3Field::ANIM_DEF_SWAP_SEMI, 150}, {Match3Field::ANIM_DEF_SWAP_FROM, 75},
        {Match3Field::ANIM_DEF_FALL, 300},      {Match3Field::ANIM_DEF_FALL2, 420},
        {Match3Field::ANIM_DEF_SHOW2, 420},     {Match3Field::ANIM_INITIAL_SHOW, 10'000}};
    for (const auto& [animation, lock] : locks) {
        field->cellAddPendingAnim(&cell(0, 0), animation, {.dir = {1, -2}, .time = 420});
        field->updateView();
        EXPECT_EQ(lockOf(0, 0), lock) << animation;
        // 800 ms is far less than the 10,000 ms lock of ANIM_INITIAL_SHOW, so that lock has to be
        // released when its animation ends rather than by running out.
        run(800);
        EXPECT_EQ(lockOf(0, 0), 0) << animation;
        EXPECT_EQ(offsetOf(0, 0), Point()) << animation;
        EXPECT_EQ(cell(0, 0).cell_spr->scaleX() * cell(0, 0).cell_spr->alpha(), 1) << animation;
    }
}

TEST_F(Match3FieldTest, OnlyTheLastPendingAnimationRunsAndABusyCellDropsIt) {
    draw({"1 "});
    field->cellAddPendingAnim(&cell(0, 0), Match3Field::ANIM_DEF_FALL, {});
    field->cellAddPendingAnim(&cell(0, 0), Match3Field::ANIM_DEF_SWAP_FROM, {});
    field->updateView();
    // The cell is still locked by SWAP_FROM, so this fall is dropped and the lock stays at 75.
    // With ignore_lock the same fall gets through and sets 300.
    field->cellAddPendingAnim(&cell(0, 0), Match3Field::ANIM_DEF_FALL, {});
    field->updateView();
    EXPECT_EQ(lockOf(0, 0), 75);
    field->cellAddPendingAnim(&cell(0, 0), Match3Field::ANIM_DEF_FALL, {.ignore_lock = true});
    field->updateView();
    EXPECT_EQ(lockOf(0, 0), 300);
}

TEST_F(Match3FieldTest, ATapIsAReleaseOverTheField) {
    std::vector<std::string> taps;
    field->initInteractivity({.onTap = [&](GridPos pos, FieldCell* tapped) {
        taps.push_back(tapped ? fmt::format("{},{}", pos.x, pos.y) : "none");
    }});
    const Point first = field->cell_lt_pos;
    // With cells 48 apart, 100 to the right and 48 down is column 2, row 1. A tap 60 left of the
    // origin still counts as column 0. Five taps give four reports, since one of them does not
    // reach the callback at all.
    tap(first + Point(100, 48));
    tap(first - Point(60, 0));
    tap(first - Point(80, 0));
    tap(first + Point(9 * 48, 0));
    tap(Point(1300, 100));
    EXPECT_THAT(taps, ElementsAre("2,1", "0,0", "none", "none"));
}

}  // namespace
}  // namespace apsis

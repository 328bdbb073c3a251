/*
 * Builds a column of counter tiles, one for each goal, and updates a tile when its goal counts a
 * crystal. Tiles are found again by a tag made from the crystal kind, so tileOf needs no panel to
 * ask. addTiles has to come before showCount, which does nothing for a kind without a tile.
 */
#include "game/minigames/clearing/goal_panel.h"

#include <fmt/format.h>

#include "anim/basic_anims.h"
#include "display/container_tags.h"
#include "game/minigames/match3/constants_bo1.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kTileStep = 130;
constexpr double kCounterWidth = 100;
constexpr Placement kCrystalPos = {0.5, 0.5, 0, -15};
constexpr Placement kCounterPos = {0.5, 0.5, 0, 36};
constexpr Placement kCheckPos = {1, 0, -10, 10};
constexpr double kFirstTileMs = 1600;
constexpr double kNextTileMs = 100;
constexpr double kFlyInDistance = 200;
constexpr double kShakeMs = 300;

std::string tileTag(int kind) {
    return fmt::format("cell_supr_omb_id0_{}", kind);
}

std::string countText(const ClearingGoal& goal) {
    return fmt::format("{}/{}", goal.current, goal.needed);
}

void flyIn(UISprite& tile) {
    tile.setVisible(true);
    BasicAnims::showByFlyFromXY(&tile, {.alpha = 1, .x_from = kFlyInDistance});
}

}  // namespace

Ref<UISprite> GoalPanel::tileOf(int kind) {
    return ContainerTags::getContainer(tileTag(kind));
}

GoalPanel::GoalPanel() : UISprite("GoalPanel") {}

void GoalPanel::addTiles(const std::vector<ClearingGoal>& goals) {
    for (const ClearingGoal& goal : goals) {
        // Taken before the tile is added, so it is the tile's place in the column: the third has
        // index 2, sits at y = 260 and flies in after 1800 ms.
        const int index = numChildren();
        const Ref<UISprite> tile = wrapAround("m3_qre");
        // Without the tile's picture the remaining goals get no tiles either.
        if (!tile) return;
        tile->setY(index * kTileStep);
        tile->freezeDimensions();
        tile->addChildAlignedA(wrapAround(ConstantsBO1::m3defn.refpics.cells[goal.chip]), kCrystalPos);
        counters_[goal.chip] = UIHtmlLabel::glyphLabelCreate(countText(goal), kCounterWidth);
        tile->addChildAlignedA(counters_[goal.chip], kCounterPos);
        // Hidden until flyIn shows it, or it would stand in place before its own entrance.
        tile->setVisible(false);
        addChild(tile);
        ContainerTags::tagContainer(tile, tileTag(goal.chip));
        zunFunctor::delayCall(kFirstTileMs + kNextTileMs * index, whileAlive(tile, &flyIn));
    }
}

void GoalPanel::showCount(const ClearingGoal& goal) {
    const Ref<UISprite> tile = tileOf(goal.chip);
    if (!tile) return;
    UIHtmlLabel::glyphLabelUpdate(counters_[goal.chip], countText(goal));
    // Equality rather than isMet, so that a count beyond the goal does not add a second check.
    if (goal.current == goal.needed) tile->addChildAlignedA(wrapAround("icon_gok"), kCheckPos);
    BasicAnims::decorateWithShake(tile, kShakeMs, {.timestep = 50, .xoff_ft = {-2, 2}, .yoff_ft = {-4, 4}});
}

}  // namespace apsis

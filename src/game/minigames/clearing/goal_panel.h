// The column of tiles that count the crystals of each kind.
#pragma once

#include <map>
#include <vector>

#include "display/sprite.h"
#include "game/minigames/clearing/clearing_goals.h"

namespace apsis {

class GoalPanel : public UISprite {
public:
    // The tile of a crystal kind, or null.
    static Ref<UISprite> tileOf(int kind);

    GoalPanel();

    // The tiles fly in once the grid has filled.
    void addTiles(const std::vector<ClearingGoal>& goals);
    // The goal has just counted a crystal.
    void showCount(const ClearingGoal& goal);

private:
    std::map<int, Ref<UISprite>> counters_;
};

}  // namespace apsis

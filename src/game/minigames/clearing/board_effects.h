// The sights and sounds of a game of crystal clearing.
#pragma once

#include <functional>
#include <map>

#include "game/minigames/clearing/clearing_view.h"
#include "game/minigames/match3/match3_field.h"

namespace apsis {

class GoalPanel;

// The parts of the screen on which the effects play.
struct ClearingStage {
    Ref<UISprite> bg_effects;  // As large as the background.
    Ref<UISprite> blshad_field;
    Ref<UISprite> bleffs2_field;
    Ref<Match3Field> field;
    Ref<GoalPanel> goal_panel;
};

class BoardEffects final : public ClearingView {
public:
    // The beats throw up chips of the given kinds.
    BoardEffects(ClearingStage stage, std::vector<int> chips, std::function<void()> on_won);

    bool isCovered() const override;
    void playSound(std::string_view id, double min_pause_ms) override;
    void onShiftStarted(const FieldCell& center, GridPos dir) override;
    void onShiftRefused(const FieldCell& cell) override;
    void onTopperTaken(FieldCell& cell) override;
    void onBlast(const FieldCell& cell, int tops_id) override;
    int onPieceTaken(FieldCell& cell) override;
    void onCrystalGrown(const FieldCell& cell) override;
    void onMarksChanged() override;
    void onBeat(bool is_final) override;
    void onHint(const FieldCell& cell) override;
    void onGoalCounted(const ClearingGoal& goal) override;
    void allSloyrealCollected() override { on_won_(); }

private:
    struct ShownMark {
        int kind = 0;
        Ref<UISprite> rays;
        Ref<UISprite> crystal;
    };

    double flyToGoal(const Ref<UISprite>& crystal, int kind);
    void showMark(const FieldCell& cell, ShownMark& shown);

    ClearingStage stage_;
    std::vector<int> chips_;
    std::function<void()> on_won_;
    std::map<const FieldCell*, ShownMark> marks_;
};

}  // namespace apsis

// What a game of crystal clearing tells whoever shows it. As it stands it shows nothing, and the rules can
// be played against it alone.
#pragma once

#include <string_view>

#include "game/minigames/clearing/clearing_goals.h"
#include "game/minigames/match3/match3_grid.h"

namespace apsis {

class ClearingView {
public:
    virtual ~ClearingView() = default;

    // While something else has the screen, nothing is cleared.
    virtual bool isCovered() const { return false; }
    virtual void playSound(std::string_view /*id*/, double /*min_pause_ms*/) {}

    virtual void onShiftStarted(const FieldCell& /*center*/, GridPos /*dir*/) {}
    virtual void onShiftRefused(const FieldCell&) {}
    virtual void onTopperTaken(FieldCell&) {}
    virtual void onBlast(const FieldCell&, int /*tops_id*/) {}
    // The piece is about to leave its cell. Gives the milliseconds until it has gone, when it counts.
    virtual int onPieceTaken(FieldCell&) { return 0; }
    virtual void onCrystalGrown(const FieldCell&) {}
    virtual void onMarksChanged() {}

    virtual void onBeat(bool /*is_final*/) {}
    virtual void onHint(const FieldCell&) {}

    virtual void onGoalCounted(const ClearingGoal&) {}
    virtual void allSloyrealCollected() {}
};

}  // namespace apsis

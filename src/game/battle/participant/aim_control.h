// The own capsule's aim. The pointer steers it through a wheel that is ticked all the time, the keys change
// it in steps, and a release or the space bar fires. The aim itself lives in the participant's record, from
// which the screen sends it.
#pragma once

#include <array>
#include <cstdint>

#include "game/battle/battle_item_player.h"

namespace apsis {

struct KeyInput;

class AimControl {
public:
    explicit AimControl(BattleItemPlayer& owner) : owner_(owner) {}

    // Starts the wheel and listens to the keys, until the participant leaves the stage.
    void attach();
    void beginTurn();
    // Back to full force, without a cursor.
    void updateControlPanelTargField();

    void onPointer(Point offset, TouchPhase phase);
    void onUserInteractionKb(const KeyInput& input);
    // One tick of the wheel. True when there is nothing left to aim.
    bool animateTargetColeso();
    bool doManualFire(bool ismanual);
    void checkPhysLimits();

    double rot() const { return owner_.player_defn["phys_rot"].numberOr(0); }
    double force() const { return owner_.player_defn["phys_force"].numberOr(0); }

    const Ref<UISprite>& cursor() const { return coleso_cursr_; }
    const std::array<Ref<UISprite>, 3>& dragMarks() const { return drag_marks_; }
    // Takes the cursor and the target ring away.
    void removeCursor(bool animated = false);

    int firesInTurn = 0;
    std::int64_t noFiringTs = 0;  // No shot before this tick time, while the capsule is arriving.

private:
    // Where the pointer is, as the wheel reads it.
    struct Pull {
        double direction;
        double distance;
    };

    Pull pull() const;
    void steer(const Pull& pull);
    double wantedAngle(const Pull& pull) const;
    // False when the shot was refused, which ends the wheel's tick.
    bool fireOnRelease();
    void setAim(double rot, double force);
    void redraw(bool settled = false);
    void addCursor();
    void updateCursor(const Pull& pull, bool targeting);

    BattleItemPlayer& owner_;
    Ref<UISprite> coleso_cursr_;
    std::array<Ref<UISprite>, 3> drag_marks_;
    Point pointer_;  // From the capsule's centre.
    std::int64_t next_autotou_ts_ = 0;
    bool next_autofirePending_ = false;
    bool prev_tou_ = false;  // The wheel has aimed since the last release.
    // The keys were used last. The wheel would undo their steps, so it rests until the pointer moves again.
    bool keys_aim_ = false;
};

}  // namespace apsis

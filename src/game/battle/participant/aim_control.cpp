/*
 * Turns pointer and key input into the angle and force of the player's own capsule, and fires its
 * shot. Pointer events just leave a position and a pending release behind; a 10 ms tick,
 * animateTargetColeso, picks them up, steers, fires and moves the cursor. The aim keys act at once
 * and set a flag that keeps the tick from steering until the next pointer event. Angle and force
 * live in player_defn, where setAim keeps both in range. beginTurn has to run for a new turn,
 * since the tick neither steers nor fires while firesInTurn is above zero.
 */
#include "game/battle/participant/aim_control.h"

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "core/time_util.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/ballistics.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/battle/screen/battle_notices.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "scene/text_input.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr double kWheelTickMs = 10;
constexpr int kTurnStartPauseMs = 500;
constexpr double kDeadBox = 12;
constexpr double kLeastAssistedForce = 0.2;
constexpr double kSettled = 0.001;  // Radians.
constexpr double kTurnSpeed = 0.4;  // Of the remaining angle, a tick.
constexpr double kSlowestTurn = 0.01;
constexpr double kFullSpeedDistance = 20;
constexpr double kAudibleTurn = kPi / 8;
constexpr double kLean = 3;
constexpr int kWeaponKeys = 8;
constexpr int kCursorBadgeDelayMs = 1000;

constexpr double kAngleStep = 10 * kPi / 180;
constexpr double kForceStep = 0.1;
constexpr double kFineStep = 0.2;  // Of either, with Shift or Ctrl.

struct AimKey {
    Key arrow;
    Key letter;
    double angle;
    double force;
};

constexpr AimKey kAimKeys[] = {
    {Key::kLeft, Key::kA, kAngleStep, 0},
    {Key::kRight, Key::kD, -kAngleStep, 0},
    {Key::kUp, Key::kW, 0, kForceStep},
    {Key::kDown, Key::kS, 0, -kForceStep},
};

// A weapon that ABILS doesn't know, or one without a minimum of its own, gets the general minimum.
double leastForceOf(const std::string& weapon) {
    const Ability* ability = ConstantsZQ::ABILS.find(weapon);
    return ability ? ability->player_force_min.value_or(MainBattle::player_force_min)
                   : MainBattle::player_force_min;
}

}  // namespace

void AimControl::attach() {
    owner_.look().player_targa->startLocalTimer_tf(
        kWheelTickMs,
        whileAlive(&owner_, [](BattleItemPlayer& me) { return me.aim().animateTargetColeso(); }), "clro");
    const ListenerId keys = platform().input().key_down.connect(whileAlive(
        &owner_, [](BattleItemPlayer& me, const KeyInput& input) { me.aim().onUserInteractionKb(input); }));
    // The listener hangs on the platform's input and not on the participant, so it is disconnected
    // by its id when the participant leaves the stage.
    owner_.addOnRemovedFromStage([keys] { platform().input().key_down.disconnect(keys); });
}

// Clearing the pending flag keeps a release from the last turn from firing in this one. The pause
// holds back the wheel's steering and firing for 500 ms, but not the keys.
void AimControl::beginTurn() {
    firesInTurn = 0;
    next_autofirePending_ = false;
    keys_aim_ = false;
    next_autotou_ts_ = zunTimeUtil::getTickMs() + kTurnStartPauseMs;
}

void AimControl::updateControlPanelTargField() {
    if (!owner_.look().player_targa || !owner_.inPlay()) return;
    // The next steering tick builds a new cursor.
    removeCursor();
    setAim(rot(), 1);
    redraw();
}

// Writing the aim back is enough, since setAim clamps both values.
void AimControl::checkPhysLimits() {
    if (owner_.isOwn()) setAim(rot(), force());
}

// A key step below the least force or above 1 stops at that bound. steer writes phys_force
// directly, and its value is clamped here later in the same tick.
void AimControl::setAim(double rot, double force) {
    owner_.player_defn.set("phys_rot", limitAngle(rot));
    owner_.player_defn.set("phys_force", std::clamp(force, MainBattle::player_force_min, 1.0));
}

void AimControl::redraw(bool settled) {
    owner_.updateView(0);
    owner_.preview().updatePredictPath(settled);
}

// Only takes notes; the shot follows in a later tick. A new press that arrives before that tick
// therefore cancels the release.
void AimControl::onPointer(Point offset, TouchPhase phase) {
    pointer_ = offset;
    keys_aim_ = false;
    if (phase == TouchPhase::Begin) {
        owner_.field().hideUILabels();
        next_autofirePending_ = false;
    }
    if (phase == TouchPhase::End) next_autofirePending_ = true;
}

void AimControl::onUserInteractionKb(const KeyInput& input) {
    const Ref<UISprite>& body = owner_.look().player_bg_img;
    if (!owner_.inPlay() || !body || !body->stage() || TextInput::focused()) return;
    if (owner_.field().waiting4server != MainBattle::kAiming) return;

    // Shift or Ctrl shrinks a step from 10 degrees to 2, and from 0.1 of the force to 0.02.
    const double scale = input.modifiers.shift || input.modifiers.control ? kFineStep : 1;
    for (const AimKey& key : kAimKeys) {
        if (input.key != key.arrow && input.key != key.letter) continue;
        keys_aim_ = true;
        owner_.field().hideUILabels();
        setAim(rot() + key.angle * scale, force() + key.force * scale);
        redraw();
    }
    // Relies on the digit keys having consecutive codes: 1 gives slot 0, 8 gives slot 7, and other
    // keys fall outside the range.
    const int slot = static_cast<int>(input.key) - static_cast<int>(Key::kDigit1);
    if (slot >= 0 && slot < kWeaponKeys) owner_.weapons().selectInstalled(slot);
    if (input.key == Key::kSpace) {
        owner_.field().hideUILabels();
        doManualFire(true);
    }
}

bool AimControl::animateTargetColeso() {
    if (!owner_.inPlay()) return true;
    const MainBattle& field = owner_.field();
    const Pull now = pull();
    // After a shot the targeting mark stays on; before it, the steering branch below decides.
    bool targeting = firesInTurn > 0;

    if (field.waiting4server == MainBattle::kAiming && firesInTurn == 0 &&
        zunTimeUtil::getTickMs() > next_autotou_ts_) {
        if (next_autofirePending_) {
            // A refused shot ends the tick before the cursor and the capsule's lean are touched.
            if (!fireOnRelease()) return false;
        } else if (keys_aim_) {
            // The preview follows a change of weapon, and appears once the capsule has arrived.
            owner_.preview().updatePredictPath(true);
        } else {
            const auto& drag = battleLayout().player_reltarg_prg;
            targeting = now.distance > drag.min_force && now.distance < drag.limit &&
                        !owner_.weapons().selected().empty();
            steer(now);
            if (!coleso_cursr_) addCursor();
        }
    }
    if (field.isFieldInDrag) next_autofirePending_ = targeting = false;
    updateCursor(now, targeting);
    return false;
}

AimControl::Pull AimControl::pull() const {
    // So close to the centre a tiny movement would swing the direction about, so the capsule aims
    // straight up instead. The distance is thus never below 12, and updateCursor can divide by it.
    if (std::abs(pointer_.x) < kDeadBox && std::abs(pointer_.y) < kDeadBox) return {kPi / 2, kDeadBox};
    // The angle runs on past the left horizontal, or a pointer just below it would swing the aim right round.
    const double direction = -pointer_.angle();
    // A pointer at (-100, 10) gives about -3.04, which becomes 3.24, just past pi.
    return {direction < -kPi / 2 ? direction + 2 * kPi : direction, pointer_.length()};
}

// A pointer at or beyond the limit leaves angle and force as they were, apart from the tutorial's
// fixed full force.
void AimControl::steer(const Pull& pull) {
    prev_tou_ = true;
    const bool within_reach = pull.distance < battleLayout().player_reltarg_prg.limit;
    // The force is written before wantedAngle is called, because that reads it back through
    // force().
    if (inTutorialBattle()) {
        owner_.player_defn.set("phys_force", 1);
    } else if (within_reach) {
        owner_.player_defn.set("phys_force",
                               forceAtDistance(pull.distance, leastForceOf(owner_.weapons().selected())));
    }

    const double wanted = within_reach ? wantedAngle(pull) : pull.direction;
    double angle = rot();
    if (within_reach) {
        const double gap = std::abs(wanted - angle);
        if (gap > kAudibleTurn) zunSoundEffect::soundPlay("sfx_onmove", 1500);
        // From 20 pixels on, a tick covers 0.4 of the gap: 1 radian shrinks to 0.6, then 0.36, and
        // is below kSettled after 14 ticks, about 140 ms. At 12 pixels a tick covers only 0.244.
        const double speed = mix(kSlowestTurn, kTurnSpeed, std::min(pull.distance / kFullSpeedDistance, 1.0));
        angle = gap < kSettled ? wanted : mix(angle, wanted, speed);
    }
    setAim(angle, force());
    // Reads the angle back after setAim, so the stored and limited angle decides whether the
    // capsule has arrived.
    redraw(std::abs(wanted - rot()) < kSettled);
}

// Picks the angle whose curve runs through the pointer, where the plain direction would only start
// towards it. A weak pull, no weapon, a pointer straight above or below, or a weapon without a
// path falls back to the plain direction.
double AimControl::wantedAngle(const Pull& pull) const {
    const std::string& weapon = owner_.weapons().selected();
    const bool assisted = pull.distance > battleLayout().player_reltarg_prg.min_force && !weapon.empty() &&
                          pointer_.x != 0 && force() > kLeastAssistedForce;
    const auto launch = assisted ? owner_.preview().launchOf(pull.direction, weapon) : std::nullopt;
    if (!launch) return pull.direction;
    // The division turns the pointer's screen pixels into the units of the launch.
    return assistedAngle(*launch, pointer_ / PathPreview::fieldScale(), force()).value_or(pull.direction);
}

// A release fires what the wheel has aimed since the press. Without such an aim the wheel rests until the
// next press; after a refused shot it aims again at once.
bool AimControl::fireOnRelease() {
    if (prev_tou_) {
        owner_.preview().updatePredictPath();
        if (!doManualFire(true)) {
            next_autofirePending_ = prev_tou_ = false;
            return false;
        }
    }
    // The pending flag stays set, which keeps the wheel from steering until onPointer sees a new
    // press.
    prev_tou_ = false;
    return true;
}

// False means the shot was refused. True also covers the phases in which there is nothing to fire.
bool AimControl::doManualFire(bool ismanual) {
    MainBattle& field = owner_.field();
    if (field.waiting4server != MainBattle::kAiming) {
        if (field.waiting4server == MainBattle::kMoveSent) field.toggleWaitHint();
        return true;
    }
    if (!owner_.inPlay() || zunTimeUtil::getTickMs() < noFiringTs) return false;

    owner_.weapons().ensureUsable();
    if (ismanual && inTutorialBattle()) {
        // The check below judges the last path computed, so the path is brought up to date with
        // the present aim first.
        owner_.preview().updatePredictPath(true);
        if (!owner_.preview().isLastPathTargeted2Enemy()) {
            zunSoundEffect::soundPlay("sfx_onswap");
            showLesson("TUTORIAL.BATTLE.CMB0_INF3");
            return false;
        }
    }

    zunMixins::WARN("doManualFire", Value::list({rot(), force(), owner_.player_defn["phys_weapon"]}));
    owner_.look().setCapslUpDownDirection();
    BasicAnims::decorateWithWaves(coleso_cursr_, {1, 0.5}, 0.25, 0.1, true);
    UIHinting::cancelInfoPanels();
    // The screen sends the aim from player_defn, so it must be within limits before iAmReady.
    checkPhysLimits();
    ++firesInTurn;
    field.iAmReady(ismanual);
    return true;
}

void AimControl::addCursor() {
    coleso_cursr_ = addAt(owner_.look().player_targa, UISprite::create("aim cursor"));
    const std::array<const char*, 3> pictures = {
        MainBattle::btui_hsMobl ? "res://dot_drag1_big" : "res://dot_drag1", "res://dot_drag2",
        "res://dot_drag3"};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        drag_marks_[i] = addAt(coleso_cursr_, centredPicture(pictures[i]));
    // updateCursor switches marks 0 and 2 only; this one starts out transparent.
    drag_marks_[1]->setAlpha(0);
    later(owner_, kCursorBadgeDelayMs, [](BattleItemPlayer& me) {
        me.look().addRemovePlayerCbEffectVisual(me.look().player_targa_lastbuff, true, false);
    });
}

void AimControl::updateCursor(const Pull& pull, bool targeting) {
    const bool leans = prev_tou_ && !keys_aim_;
    // The lean is 3 long, towards the pointer: (30, 40) at distance 50 gives (1.8, 2.4). In the
    // dead box the distance counts as 12, so (6, 0) gives only 1.5.
    owner_.look().setCapslUpDownDirection(leans ? pointer_ * (kLean / pull.distance) : Point());
    if (!coleso_cursr_) return;
    drag_marks_[0]->setVisible(targeting);
    drag_marks_[2]->setVisible(!targeting);
    // The cursor stays where the shot was aimed, and does not follow the pointer before noFiringTs
    // has passed.
    if (firesInTurn == 0 && zunTimeUtil::getTickMs() > noFiringTs) coleso_cursr_->setPosition(pointer_);
}

void AimControl::removeCursor(bool animated) {
    // Emptying the member first lets addCursor make a new cursor while the old one is still
    // popping away.
    const Ref<UISprite> cursor = std::exchange(coleso_cursr_, nullptr);
    drag_marks_ = {};
    owner_.preview().removeRing();
    if (animated) {
        BasicAnims::removeAnims(cursor);
        BasicAnims::unchildByPopInto(cursor, 0, 0, {.fade_off = 1, .size = 0.1, .time = 0.2});
    } else {
        UISprite::unchild(cursor);
    }
}

}  // namespace apsis

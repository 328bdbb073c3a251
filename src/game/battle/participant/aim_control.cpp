#include "game/battle/participant/aim_control.h"

#include <vector>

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
#include "game/battle/screen/field_touches.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "scene/scene.h"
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

// The places that a lesson may show for the pointer: so far from the capsule, and so high above the horizon.
// Beyond the pointer's full force the path only has to pass through the pointer, which a hand holds more
// easily than a force and an angle at once.
constexpr double kNearestLesson = 60;
constexpr double kFarthestLesson = 450;
constexpr double kLessonReachStep = 20;
constexpr double kLowestLesson = 10 * kPi / 180;
constexpr double kLessonRiseStep = 3 * kPi / 180;
constexpr int kLessonRises = 25;
// The neighbours of a place, so many steps of so many pixels to each side.
constexpr int kSteadyHand = 2;
constexpr double kSteadyHandStep = 4;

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
    owner_.addOnRemovedFromStage([keys] { platform().input().key_down.disconnect(keys); });
}

void AimControl::beginTurn() {
    firesInTurn = 0;
    next_autofirePending_ = false;
    keys_aim_ = false;
    pointer_stale_ = true;
    next_autotou_ts_ = zunTimeUtil::getTickMs() + kTurnStartPauseMs;
}

void AimControl::updateControlPanelTargField() {
    if (!owner_.look().player_targa || !owner_.inPlay()) return;
    removeCursor();
    setAim(rot(), 1);
    redraw();
}

void AimControl::checkPhysLimits() {
    if (owner_.isOwn()) setAim(rot(), force());
}

void AimControl::setAim(double rot, double force) {
    owner_.player_defn.set("phys_rot", limitAngle(rot));
    owner_.player_defn.set("phys_force", std::clamp(force, MainBattle::player_force_min, 1.0));
}

void AimControl::redraw(bool settled) {
    owner_.updateView(0);
    owner_.preview().updatePredictPath(settled);
}

void AimControl::onPointer(Point offset, TouchPhase phase) {
    // A click where the pointer rests fires the aim that the keys have set.
    if (offset != pointer_) keys_aim_ = false;
    pointer_ = offset;
    pointer_stale_ = false;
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

    const double scale = input.modifiers.shift || input.modifiers.control ? kFineStep : 1;
    for (const AimKey& key : kAimKeys) {
        if (input.key != key.arrow && input.key != key.letter) continue;
        keys_aim_ = true;
        owner_.field().hideUILabels();
        setAim(rot() + key.angle * scale, force() + key.force * scale);
        redraw();
    }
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
    if (pointer_stale_ && field.waiting4server == MainBattle::kAiming) refreshPointer();
    const Pull now = pullOf(pointer_);
    bool targeting = firesInTurn > 0;

    if (field.waiting4server == MainBattle::kAiming && firesInTurn == 0 &&
        zunTimeUtil::getTickMs() > next_autotou_ts_) {
        if (next_autofirePending_) {
            fireOnRelease();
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

AimControl::Pull AimControl::pullOf(Point pointer) {
    if (std::abs(pointer.x) < kDeadBox && std::abs(pointer.y) < kDeadBox) return {kPi / 2, kDeadBox};
    // The angle runs on past the left horizontal, or a pointer just below it would swing the aim right round.
    const double direction = -pointer.angle();
    return {direction < -kPi / 2 ? direction + 2 * kPi : direction, pointer.length()};
}

void AimControl::refreshPointer() {
    const Point at = scene().pointer();
    if (owner_.field().touches().reaches(at)) pointer_ = wholePixels(at - owner_.localToGlobal());
}

AimControl::Aim AimControl::aimFor(Point pointer, const std::string& weapon) const {
    const Pull pull = pullOf(pointer);
    const double force =
        std::clamp(inTutorialBattle() ? 1 : forceAtDistance(pull.distance, leastForceOf(weapon)),
                   MainBattle::player_force_min, 1.0);
    return {limitAngle(wantedAngle(pull, pointer, weapon, force)), force};
}

bool AimControl::meetsFrom(Point pointer, const BattleItemPlayer& target, const std::string& weapon) const {
    const Aim aim = aimFor(pointer, weapon);
    return owner_.preview().firstMetBy(aim.rot, aim.force, weapon) == &target;
}

std::optional<Point> AimControl::pointerToMeet(const BattleItemPlayer& target, const std::string& weapon,
                                               const std::function<bool(Point)>& usable) const {
    const double side = target.position().x < owner_.position().x ? -1 : 1;
    const int reaches = toInt((kFarthestLesson - kNearestLesson) / kLessonReachStep) + 1;
    const auto place = [&](int rise, int reach) {
        const Point toward = Point::polar(kNearestLesson + reach * kLessonReachStep,
                                          -(kLowestLesson + rise * kLessonRiseStep));
        return wholePixels(Point(side * toward.x, toward.y));
    };
    // A hand that misses by a few pixels still has to meet the target: of the places that meet it, the one
    // with the most such neighbours wins, moved to their middle.
    std::optional<Point> best;
    int widest = 0;
    for (int rise = 0; rise < kLessonRises; ++rise) {
        for (int reach = 0; reach < reaches; ++reach) {
            const Point at = place(rise, reach);
            if (!meetsFrom(at, target, weapon) || !usable(at)) continue;
            int around = 0;
            Point sum;
            for (int dx = -kSteadyHand; dx <= kSteadyHand; ++dx) {
                for (int dy = -kSteadyHand; dy <= kSteadyHand; ++dy) {
                    const Point near = at + Point(dx, dy) * kSteadyHandStep;
                    if (!meetsFrom(near, target, weapon)) continue;
                    ++around;
                    sum += near;
                }
            }
            if (around > widest) {
                widest = around;
                const Point middle = wholePixels(sum / around);
                best = meetsFrom(middle, target, weapon) ? middle : at;
            }
        }
    }
    return best;
}

void AimControl::steer(const Pull& pull) {
    prev_tou_ = true;
    const bool within_reach = pull.distance < battleLayout().player_reltarg_prg.limit;
    const std::string& weapon = owner_.weapons().selected();
    if (inTutorialBattle()) {
        owner_.player_defn.set("phys_force", 1);
    } else if (within_reach) {
        owner_.player_defn.set("phys_force", forceAtDistance(pull.distance, leastForceOf(weapon)));
    }

    const double wanted = within_reach ? wantedAngle(pull, pointer_, weapon, force()) : pull.direction;
    double angle = rot();
    if (within_reach) {
        const double gap = std::abs(wanted - angle);
        if (gap > kAudibleTurn) zunSoundEffect::soundPlay("sfx_onmove", 1500);
        const double speed = mix(kSlowestTurn, kTurnSpeed, std::min(pull.distance / kFullSpeedDistance, 1.0));
        angle = gap < kSettled ? wanted : mix(angle, wanted, speed);
    }
    setAim(angle, force());
    redraw(std::abs(wanted - rot()) < kSettled);
}

double AimControl::wantedAngle(const Pull& pull, Point pointer, const std::string& weapon,
                               double force) const {
    const bool assisted = pull.distance > battleLayout().player_reltarg_prg.min_force && !weapon.empty() &&
                          pointer.x != 0 && force > kLeastAssistedForce;
    const auto launch = assisted ? owner_.preview().launchOf(pull.direction, weapon) : std::nullopt;
    if (!launch) return pull.direction;
    return assistedAngle(*launch, pointer / PathPreview::fieldScale(), force).value_or(pull.direction);
}

void AimControl::fireOnRelease() {
    next_autofirePending_ = false;
    if (!std::exchange(prev_tou_, false) && !keys_aim_) return;
    owner_.preview().updatePredictPath();
    doManualFire(true);
}

bool AimControl::doManualFire(bool ismanual) {
    MainBattle& field = owner_.field();
    if (field.waiting4server != MainBattle::kAiming) {
        if (field.waiting4server == MainBattle::kMoveSent) field.toggleWaitHint();
        return true;
    }
    if (!owner_.inPlay() || zunTimeUtil::getTickMs() < noFiringTs) return false;

    owner_.weapons().ensureUsable();
    if (ismanual && inTutorialBattle()) {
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
    drag_marks_[1]->setAlpha(0);
    later(owner_, kCursorBadgeDelayMs, [](BattleItemPlayer& me) {
        me.look().addRemovePlayerCbEffectVisual(me.look().player_targa_lastbuff, true, false);
    });
}

void AimControl::updateCursor(const Pull& pull, bool targeting) {
    const bool leans = prev_tou_ && !keys_aim_;
    owner_.look().setCapslUpDownDirection(leans ? pointer_ * (kLean / pull.distance) : Point());
    if (!coleso_cursr_) return;
    drag_marks_[0]->setVisible(targeting);
    drag_marks_[2]->setVisible(!targeting);
    if (firesInTurn == 0 && zunTimeUtil::getTickMs() > noFiringTs) coleso_cursr_->setPosition(pointer_);
}

void AimControl::removeCursor(bool animated) {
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

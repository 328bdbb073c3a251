// How a capsule stands: its place, its tilt, its legs, and the small motions that keep it alive.

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/time_util.h"
#include "game/battle/participant/ballistics.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/glide.h"
#include "game/battle/participant/leg_search.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

constexpr double kBobSeconds = 0.5;
constexpr Point kIdleBob{0, 2};
constexpr double kNoLean = 0.0001;
constexpr double kRecoil = 7;
constexpr int kRecoilCalmMs = 200;
constexpr double kDustGapMs = 1000;

}  // namespace

// The order matters. The running glide is stopped first, then the final place is set, because
// updateLegs searches for ground around the owner's position. The new glide starts last, from the
// old position, so the legs already suit the place where it ends.
void CapsuleLook::updateView(double anim_ms) {
    const Value& record = owner_.getPhysObj();
    if (record.isNil()) return;
    const Point place(record["phys_x"].numberOr(0), record["phys_y"].numberOr(0));
    const Point old_position = stopGlide(owner_);
    // A negative y from the server hides the participant.
    owner_.setVisible(place.y >= 0);
    owner_.setPosition(wholePixels(MainBattle::pointS2L(place)));
    updateLegs();
    turnToAim();
    if (isNoticeable(owner_.position() - old_position)) glideFrom(owner_, old_position, anim_ms);
}

void CapsuleLook::turnToAim() {
    if (!player_bg_img || !player_weaps_bg) return;
    const auto aim = owner_.getPhysObj()["phys_rot"].optionalNumber();
    // Without an aim in the record the body keeps its present rotation.
    const double turn = aim ? -*aim : player_bg_img->rotation();
    const double tilt = clampRota(turn);
    player_bg_img->setRotation(tilt);
    // The holder is a child of the body, so it gets only what the limited tilt leaves over. Past a
    // quarter turn the body is mirrored, which reverses its children's rotation, hence the swapped
    // signs: for an aim of 2.5, turn is -2.5, the holder gets tilt + 2.5, and the weapon still
    // ends up at -2.5.
    player_weaps_bg->setRotation(turn >= -kPi / 2 ? turn - tilt : tilt - turn);

    // Turned to the left the body would be upside down, so there it is mirrored.
    const double side = aim.value_or(0) > kPi / 2 ? -1 : 1;
    // Taking the absolute value first makes repeated calls harmless; otherwise each call on the
    // left side would flip the body back.
    player_bg_img->setScaleY(side * std::abs(player_bg_img->scaleY()));
    for (const Ref<UISprite>& leg : {player_legs_l, player_legs_r}) {
        if (leg) leg->setScaleX(side * std::abs(leg->scaleX()));
    }
    if (player_kamu_spr && camouflage_stays_upright_) {
        // Undoes both the tilt and the mirroring inherited from the body, so the camouflage stands
        // level on either side.
        player_kamu_spr->setRotation(-side * tilt);
        player_kamu_spr->setScaleY(side);
    }
}

void CapsuleLook::updateLegs() {
    if (!player_bg_img || !player_legs_l || !player_legs_r) return;
    const MainBattle& field = owner_.field();
    const Point centre = owner_.position();
    const int reach = toInt(capsuleReach());
    // The blocks around the capsule are gathered once, in a square twice the reach wide, and each
    // ground test below looks only through this list.
    field.findBlocks(Rect(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach), nearby_blocks_);

    const Stance stance = findStance({
        .centre = centre,
        .reach = reach,
        .ground =
            [&](Point at) {
                return field.isPointInBgShape(at.x, at.y, nullptr, &nearby_blocks_) != MainBattle::kFree;
            },
        .neighbours =
            [&](Point at) { return at.y > MainBattle::fcb_a3 || field.isPointInPlayer(at.x, at.y, &owner_); },
        .jump_direction = legs_dir_,
    });
    poseLeg(*player_legs_l, stance.left);
    poseLeg(*player_legs_r, stance.right);
}

void CapsuleLook::poseLeg(UISprite& leg, const LegPose& pose) {
    leg.setPosition(pose.offset);
    // A pose without a rotation leaves the leg turned as it was.
    if (pose.rotation) leg.setRotation(*pose.rotation);
    // legs_dir_ is set only between takeOff and land, so ordinary standing raises no dust.
    if (pose.planted && legs_dir_ && graphicsAtLeast(Graphics::k100)) raiseDust(leg, 0.1);
}

void CapsuleLook::raiseDust(const UISprite& leg, double seconds) {
    // The key names the leg and the participant, so each leg has its own pause of a second and one
    // does not silence the other.
    const std::string throttle = (player_legs_l == &leg ? "legl" : "legr") + owner_.player_ref_id;
    if (!zunTimeUtil::spanCheckElapsed(throttle, kDustGapMs)) return;
    const Point at = owner_.position() + leg.position();
    owner_.field().addRandomFloaps(toInt(at.x), toInt(at.y));
    if (graphicsAtLeast(Graphics::k100))
        burst("block_hit2", "plin_dot4", owner_.field().blptkl_field, at, seconds);
}

void CapsuleLook::takeOff(double rot) {
    // From here on updateLegs hands this direction to findStance, until land resets it.
    legs_dir_ = rot;
    for (const Ref<UISprite>& leg : {player_legs_l, player_legs_r}) {
        if (leg) raiseDust(*leg, 0.3);
    }
}

void CapsuleLook::land() {
    legs_dir_.reset();
    setCapslUpDownDirection({}, Bobbing::kStart);
}

void CapsuleLook::setCapslUpDownDirection(Point lean, Bobbing activate) {
    if (!player_bg_wrp || !graphicsAtLeast(Graphics::k40)) return;
    // kKeep leaves the last choice standing: a bobbing capsule takes up the new lean, a stopped
    // one stays stopped, and one never started stays still.
    if (activate != Bobbing::kKeep) bobbing_ = activate;
    if (std::abs(lean.x) < kNoLean && std::abs(lean.y) < kNoLean) lean = kIdleBob;
    for (const Ref<UISprite>& part : {player_bg_wrp, player_capbuts}) {
        if (bobbing_ == Bobbing::kStop) BasicAnims::removeAnims(part);
        if (bobbing_ == Bobbing::kStart)
            BasicAnims::decorateWithUpDown(part, kBobSeconds, lean.x, lean.y, false, {.patchold = true});
    }
}

void CapsuleLook::recoil(double rot) {
    // The negative length throws the body against the shot: an angle of 0 gives a kick of 7 to the
    // left. The angle is negated as in turnToAim. Both tracks end at 0, so the parts have to rest
    // at 0 within their parents.
    const Point kick = Point::polar(-kRecoil, -rot);
    for (const Ref<UISprite>& part : {player_bg_img, player_capbuts}) {
        if (!part) continue;
        zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG, true)
            ->addTrack(PROPERTY_X, {{0, 0}, {0.1, kick.x}, {0.5, 0}})
            .addTrack(PROPERTY_Y, {{0, 0}, {0.1, kick.y}, {0.5, 0}})
            .playOn(part);
        part->anydata.set(BasicAnims::kShakeEndKey, zunTimeUtil::getTickMs() + kRecoilCalmMs);
    }
}

}  // namespace apsis

/*
 * Predicts the flight of the own shot and draws it as dots. updatePredictPath turns the present
 * aim into a key and does the costly work only when that key changes or no path is drawn. It then
 * walks the flight in trace, which fills the batch and the list of dots together and gives the
 * first participant met, and placeRing marks that one. The key is stored before these steps
 * because they read the weapon and the step count from it, and addPath must have made the batch
 * before trace fills it.
 */
#include "game/battle/participant/path_preview.h"

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "base/number.h"
#include "core/time_util.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/battle/screen/battle_notices.h"
#include "scene/mesh_batch.h"

namespace apsis {

namespace {

constexpr double kStepSeconds = 0.02;
// At 0.02 seconds a step, the last of 110 steps lies 2.18 seconds into the flight.
constexpr int kSteps = 110;
constexpr int kSniperSteps = 350;
constexpr int kFortifySteps = 40;
constexpr int kGroundTests = 30;  // About this many along a path.
constexpr double kKeyResolution = 1000;

// A stronger shot has its dots closer together: so many steps apart at no force, and fewer by this at full.
constexpr double kSparsestDots = 15;
constexpr double kDotsCloserAtFullForce = 10;
// Dots shrink and pale along the path.
constexpr double kShrinkFrom = 0.4;
constexpr double kPaleWithinSteps = 60;
constexpr Interval kDotScale{0.9, 0.27};
constexpr Interval kDotAlpha{0.9, 0.5};
constexpr double kLastDotScale = 0.3;
constexpr double kLastDotAlpha = 0.8;

// The views are of literals, so ptkey_ can keep one without owning any text.
std::string_view dotPicture(const std::string& weapon) {
    if (weapon == ConstantsZQ::ABILS_DEFAULT3) return "plin_dot7";
    return weapon == ConstantsZQ::ABILS_DEFAULT2 ? "plin_dot6" : "plin_dot5";
}

bool shoots(const std::string& weapon) {
    const Ability* ability = ConstantsZQ::ABILS.find(weapon);
    return ability && ability->bullet_pre > 0;
}

// Just beneath a sibling, so that all that the sibling draws lies over it.
void layJustBeneath(Node& node, const Node& sibling) {
    Node* const layer = node.parent();
    if (!layer || sibling.parent() != layer) return;
    const int above = layer->childIndex(&sibling);
    // Taking the node out from below moves the sibling down by one. With the sibling at 5, a node
    // at 2 goes to 4, while a node at 8 goes to 5 and pushes the sibling up to 6.
    layer->setChildIndex(&node, layer->childIndex(&node) < above ? above - 1 : above);
}

void praiseFirstGoodAim() {
    if (zunTimeUtil::spanCheckElapsed("targhi", 300) && firstTimeInProcess("__CMB0_INF4"))
        showLesson("TUTORIAL.BATTLE.CMB0_INF4");
}

}  // namespace

double PathPreview::fieldScale() {
    return MainBattle::fcb_a2 * MainBattle::fcb_globalscale;
}

std::optional<Launch> PathPreview::launchOf(double rot, std::string_view weapon) const {
    if (!owner_.inPlay() || weapon.empty()) return std::nullopt;
    return getPredictPathVxyUnscaled(MainBattle::current_battle_defn["defins_obj"], owner_.abilities(), rot,
                                     weapon);
}

void PathPreview::updatePredictPath(bool settled) {
    if (!owner_.isOwn()) return;
    const std::string& weapon = owner_.weapons().selected();
    const AimControl& aim = owner_.aim();
    const auto launch = launchOf(aim.rot(), weapon);
    // The stored key stays, but with path_predict_ gone the next call that gets past this line
    // draws afresh even for the same aim.
    if (!launch || owner_.alpha() < 1) return removePath();

    // Aims are told apart by thousandths: 0.5 and 0.5004 both give 500 and share one drawing. The
    // step count belongs to the key because sniper aid can change it while weapon and aim stay the
    // same.
    Key key{weapon, toInt(aim.rot() * kKeyResolution), toInt(aim.force() * kKeyResolution),
            stepCount(weapon)};
    if (!path_predict_ || key != ppkey_) {
        ppkey_ = std::move(key);
        // The sprite is replaced only for another dot picture. Otherwise trace refills the batch
        // in place, and the path does not fade in anew with each small move of the aim.
        if (!path_predict_ || ptkey_ != dotPicture(weapon)) addPath();
        const BattleItemPlayer* target = trace(*launch, aim.force());
        targets_enemy_ = target && !target->isFieldItem();
        placeRing(target);
    }
    // Stands outside the redraw, because the aim may come to rest on a path that is drawn already.
    if (targets_enemy_ && settled && inTutorialBattle()) praiseFirstGoodAim();
}

int PathPreview::stepCount(const std::string& weapon) const {
    // Comes first, so neither the tutorial nor sniper aid lengthens this weapon's path.
    if (weapon == ConstantsZQ::ABILS_DEFAULT3) return kFortifySteps;
    return inTutorialBattle() || hasSniperAid(owner_) ? kSniperSteps : kSteps;
}

void PathPreview::addPath() {
    removePath();
    ptkey_ = dotPicture(ppkey_.weapon);
    dot_texture_ = zunAssetMan::requireTexture(ptkey_);
    batch_ = make<MeshBatch>();
    path_predict_ = addAt(owner_.field().blptkl_field, UISprite::create("path preview"), owner_.position());
    path_predict_->addChild(batch_);
    BasicAnims::showByAlpha(path_predict_);
}

BattleItemPlayer* PathPreview::trace(const Launch& launch, double force) {
    const MainBattle& field = owner_.field();
    const int steps = ppkey_.steps;
    // 110 steps test the ground at every third one and 350 at every eleventh. The lower bound
    // keeps the remainder below from dividing by zero if there are fewer than 30 steps.
    const int ground_interval = std::max(steps / kGroundTests, 1);
    // A force of 0.5 puts dots 10 steps apart, and full force 5.
    const int dot_interval = std::max(toInt(kSparsestDots - kDotsCloserAtFullForce * force), 1);
    // The layout is looked up, not stored, so it is read once a path.
    const double untested = battleLayout().player_force_nopath;
    const double scale = fieldScale();
    batch_->clear();
    dots_.clear();

    BattleItemPlayer* target = nullptr;
    for (int step = 0; step < steps; ++step) {
        const Point flown = launch.positionAt(step * kStepSeconds, force);
        // Near the capsule nothing is drawn or tested. The distance is the straight one from the
        // start, in the server's units, so it is checked before scaling.
        if (flown.length() < untested) continue;
        const Point offset = flown * scale;
        const Point at = owner_.position() + offset;
        // The first participant met is kept, and the path runs on past it. An item in the way
        // therefore hides an opponent behind it from targets_enemy_.
        if (!target) target = field.isPointInPlayer(at.x, at.y, &owner_).player;

        const bool grounded =
            step % ground_interval == 0 && field.isPointInBgShape(at.x, at.y) != MainBattle::kFree;
        // The end gets its own dot whatever the dot interval, so the last entry of dots_ marks
        // where the walk stopped.
        if (grounded || step == steps - 1) {
            addDot(offset, kLastDotScale, kLastDotAlpha);
            break;
        }
        if (step % dot_interval == 0) {
            // Size holds for the first 0.4 of the steps and then shrinks: step 77 of 110 is 0.7 -
            // 0.4 = 0.3 of the way to the smaller one. Alpha changes from the start, is halfway at
            // step 30 and settles from step 60.
            addDot(offset, kDotScale.at(zunNumberUtil::clamp(1.0 * step / steps - kShrinkFrom)),
                   kDotAlpha.at(zunNumberUtil::clamp(step / kPaleWithinSteps)));
        }
    }
    return target;
}

void PathPreview::addDot(Point offset, double scale, double alpha) {
    // The list holds places on the field, while the batch below holds offsets from the path's
    // sprite. The entry is made even without a texture, so dots() does not depend on the picture.
    dots_.push_back(owner_.position() + offset);
    if (!dot_texture_) return;
    // The matrix places the picture's upper left corner, so half the scaled size is taken off: 9
    // pixels for a 20 pixel dot at 0.9.
    const Point corner = offset - Point(dot_texture_->width(), dot_texture_->height()) * (scale / 2);
    batch_->add(dot_texture_, Matrix{scale, 0, 0, scale, corner.x, corner.y}, kWhite, alpha);
}

void PathPreview::placeRing(const BattleItemPlayer* target) {
    // Only a shooting weapon creates the ring, but once there it is reused and follows targets for
    // other weapons too.
    if (!coleso_targ_ && target && shoots(ppkey_.weapon)) {
        const double rest = MainBattle::fcb_capscale;
        const double wide = 1.1 * rest;
        coleso_targ_ = addAt(owner_.field().fg_field, centredPicture("res://turn_target"));
        coleso_targ_->setScale(rest);
        BasicAnims::decorateWithWaves(coleso_targ_, {rest, wide, wide, wide, wide, rest, wide, wide}, 0.25,
                                      0.1, true, {.wave_size = true});
    }
    if (!coleso_targ_) return;
    // A field item, or a participant without its body picture, hides the ring rather than removing
    // it.
    const bool shown = target && target->isme == BattleItemPlayer::kOther && target->look().player_bg_img;
    coleso_targ_->setVisible(shown);
    if (!shown) return;
    coleso_targ_->setPosition(target->position());
    // Beneath the target, or its lower marker would cover the name label.
    layJustBeneath(*coleso_targ_, *target);
}

void PathPreview::removePath() {
    // The member is emptied along with the removal, as a null path_predict_ is what tells
    // updatePredictPath to draw again.
    UISprite::unchild(std::exchange(path_predict_, nullptr));
    dots_.clear();
}

// Kept apart from removePath, which addPath also calls on a change of dots, when the ring should
// stay.
void PathPreview::removeRing() {
    UISprite::unchild(std::exchange(coleso_targ_, nullptr));
}

}  // namespace apsis

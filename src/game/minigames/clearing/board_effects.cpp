/*
 * Turns what happens in the clearing game into pictures and sounds on the layers of its stage. The
 * handlers start animations and return without waiting; sprites on their way out are detached from
 * their cell first and removed by their own animation. onPieceTaken also reports how long its
 * animation lasts, so that the caller can time the next step. Between calls the class remembers in
 * marks_ what each cell shows, and redraws a mark only when the cell's own state differs from
 * that.
 */
#include "game/minigames/clearing/board_effects.h"

#include <numbers>

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "audio/sound_effect.h"
#include "base/clock.h"
#include "base/number.h"
#include "display/stage_gpu_util.h"
#include "game/minigames/board_pictures.h"
#include "game/minigames/clearing/clearing_rules.h"
#include "game/minigames/clearing/goal_panel.h"
#include "game/minigames/clearing/move_guide.h"
#include "game/story/game_comix.h"

namespace apsis {
namespace {

constexpr double kBandFadeSeconds = 0.1;
constexpr double kBandSeconds = 1.3;
constexpr double kShakeMs = 300;
constexpr double kTopperPauseSeconds = 0.2;
constexpr double kTopperRise = 20;

constexpr int kBlastFrames = 3;
constexpr double kBlastStepSeconds = 0.15;
constexpr double kBlastSwitchSeconds = 0.05;
constexpr double kBlastSeconds = 2;
constexpr double kBlastFadeSeconds = 0.3;
constexpr double kBoltScale = 1.3;

constexpr double kBurstSeconds = 0.3;
// Flight time grows with the distance: 200 pixels take 0.6 seconds.
constexpr double kFlightSecondsPerPixel = 0.003;
constexpr double kAboveTile = 20;
constexpr double kLeftOfGrid = 80;
constexpr double kCrystalSoundGapMs = 100;
constexpr double kRockRadians = 0.3;

constexpr double kRaysScale = 1.5;
constexpr double kRaysTurnSeconds = 3;
constexpr double kTickScale = 0.2;

constexpr double kFinalBeatSize = 50;
constexpr double kBeatSize = 20;
constexpr double kBeatEndSize = 4;

Point centreOf(const FieldCell& cell) {
    return Point(cell.spr_x, cell.spr_y);
}

Ref<UISprite> addCentred(const Ref<UISprite>& layer, std::string_view picture, Point at, double scale = 1) {
    const Ref<UISprite> sprite = centredPicture(picture, at, scale);
    layer->addChild(sprite);
    return sprite;
}

// Fades at the end, and removes the sprite.
Ref<zunTimelineAnimation> departure(double seconds) {
    const auto animation = zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG);
    animation->addTrack(PROPERTY_ALPHA, {{0, 1}, {0.7 * seconds, 1}, {seconds, 0}}).addSelfdestruction();
    return animation;
}

// The chip swells to 1.1 within 0.06 seconds, holds until 0.15 and shrinks to 0.6 by the end. The
// length is returned for the same use as that of flyToGoal.
double burst(const Ref<UISprite>& chip) {
    departure(kBurstSeconds)
        ->addTrack(PROPERTY_SCALE,
                   {{0, 1}, {0.2 * kBurstSeconds, 1.1}, {0.5 * kBurstSeconds, 1.1}, {kBurstSeconds, 0.6}})
        .playOn(chip);
    return kBurstSeconds;
}

}  // namespace

BoardEffects::BoardEffects(ClearingStage stage, std::vector<int> chips, std::function<void()> on_won)
    : stage_(std::move(stage)), chips_(std::move(chips)), on_won_(std::move(on_won)) {}

bool BoardEffects::isCovered() const {
    return GameComix_v2::isScreenPlayActive();
}

void BoardEffects::playSound(std::string_view id, double min_pause_ms) {
    zunSoundEffect::soundPlay(id, min_pause_ms);
}

void BoardEffects::onShiftStarted(const FieldCell& center, GridPos dir) {
    // The sign of the shift does not matter here: a horizontal one lights the row, any other the
    // column. The band takes itself away.
    BasicAnims::showByAlpha(addLightBand(*stage_.field, center, dir.x != 0), kBandFadeSeconds,
                            {.unchild_after = kBandSeconds});
}

void BoardEffects::onShiftRefused(const FieldCell& cell) {
    BasicAnims::decorateWithShake(cell.cell_spr, kShakeMs,
                                  {.timestep = 50, .xoff_ft = {-2, 2}, .yoff_ft = {-2, 2}});
}

void BoardEffects::onTopperTaken(FieldCell& cell) {
    // The cell gives up its topper before the animation starts, so the board can fill the place
    // while the old one is still rising.
    const Ref<UISprite> topper = std::exchange(cell.tops_spr, nullptr);
    // Running animations are stopped first, or they would go on pulling at the sprite during its
    // flight.
    BasicAnims::removeAnims(topper);
    zunStageGpuUtil::reparentTo(topper, stage_.bleffs2_field);
    BasicAnims::unchildByFlyFromXY(topper,
                                   {.alpha = 1, .delay = kTopperPauseSeconds, .y_from = -kTopperRise});
}

// A bolt is drawn once for its whole line, so its picture moves to the middle of that line. On a
// board 7 wide a row bolt at column 1 is shown at column 3 of the same row. A bomb stays on its
// own cell.
void BoardEffects::onBlast(const FieldCell& cell, int tops_id) {
    const Match3Field& field = *stage_.field;
    const bool is_bomb = tops_id == ConstantsBO1::kBomb;
    GridPos middle = cell.pos();
    if (tops_id == ConstantsBO1::kRowBolt) middle.x = field.field_description.field_ww / 2;
    if (tops_id == ConstantsBO1::kColumnBolt) middle.y = field.field_description.field_hh / 2;

    const Ref<UISprite> blast = UISprite::create();
    blast->setPosition(centreOf(*field.cellGet(middle)));
    // Both bolts share one set of pictures, drawn for a row; a quarter turn makes it fit a column.
    if (tops_id == ConstantsBO1::kColumnBolt) blast->setRotation(std::numbers::pi / 2);
    field.field_layer_btms->addChild(blast);
    for (int frame = 0; frame < kBlastFrames; ++frame) {
        const std::string picture = (is_bomb ? "cell_bombbg" : "cell_lightbg") + std::to_string(frame + 1);
        // All three pictures lie on top of each other, and each is visible in its own step alone:
        // the second gets the alphas 0, 1, 0. Played together they look like one moving picture.
        std::vector<double> alphas(kBlastFrames, 0);
        alphas[frame] = 1;
        BasicAnims::decorateWithWaves(addCentred(blast, picture, {}, is_bomb ? 1 : kBoltScale), alphas,
                                      kBlastStepSeconds, kBlastSwitchSeconds);
    }
    // Fading the parent takes all three pictures with it after their two seconds.
    BasicAnims::unchildByAlpha(blast, kBlastFadeSeconds, kBlastSeconds);
}

// Sends a removed piece off the board and returns the milliseconds this takes. The cell loses its
// sprite at once, so a new piece can arrive before the old one is gone.
int BoardEffects::onPieceTaken(FieldCell& cell) {
    const Ref<UISprite> piece = std::exchange(cell.cell_spr, nullptr);
    // A cell without a sprite gives 0, as there is nothing to wait for.
    if (!piece) return 0;
    // The piece rides at the origin of a carrier placed on the cell. Scale and alpha are animated
    // on the carrier, so the piece keeps whatever values it had itself.
    const Ref<UISprite> flyer = UISprite::create();
    flyer->setPosition(centreOf(cell));
    stage_.field->field_layer_effs->addChild(flyer);
    BasicAnims::removeAnims(piece);
    flyer->addChild(piece);
    piece->setPosition(0, 0);
    const bool is_crystal = isCellFrozen(*stage_.field, cell.pos()) == CellClass::kCrystal;
    return toInt(kMsPerSecond * (is_crystal ? flyToGoal(flyer, cell.cell_id) : burst(flyer)));
}

// Sends a crystal to the goal tile of its kind and returns the seconds. A kind without a tile
// flies out to the left at its own height, 80 pixels past the edge of the grid.
double BoardEffects::flyToGoal(const Ref<UISprite>& crystal, int kind) {
    const Point from = crystal->position();
    const Ref<UISprite> tile = GoalPanel::tileOf(kind);
    // The tile belongs to another part of the screen, so its bounds are converted into the
    // coordinates of the crystal's parent before the target is taken from them.
    const Point to = tile ? tile->boundsIn(crystal->parent()).center() - Point(0, kAboveTile)
                          : Point(-kLeftOfGrid, from.y);
    // Only the horizontal way counts. Since x slows down towards the end while y speeds up, the
    // path is a curve and not a straight line.
    const double seconds = kFlightSecondsPerPixel * std::abs(to.x - from.x);
    departure(seconds)
        ->addTrack(PROPERTY_X, {{0, from.x}, {seconds, to.x}}, DefaultLerper_EaseOut)
        .addTrack(PROPERTY_Y, {{0, from.y}, {seconds, to.y}}, DefaultLerper_EaseIn)
        .addTrack(PROPERTY_SCALE, {{0, 1}, {0.2 * seconds, 1.3}, {seconds, 0.6}})
        .playOn(crystal);
    playSound("sfx_omb1", kCrystalSoundGapMs);
    // When many crystals leave together, the first one brings up the shade. The others find it
    // above 0 and do not start it anew.
    if (stage_.blshad_field->alpha() == 0)
        BasicAnims::showByAlpha(stage_.blshad_field, 0.1, {.hide_after = 1.5, .hide_after_ts = 1});
    return seconds;
}

// The rocking has a tag of its own, or the crystal's first fall would stop it.
void BoardEffects::onCrystalGrown(const FieldCell& cell) {
    BasicAnims::decorateWithWaves(cell.cell_spr, {-kRockRadians, kRockRadians}, 1, 0, false,
                                  {.a_tag = "rocking", .easing_in = true, .property = PROPERTY_R});
}

// Compares every cell with what was last drawn for it, so calling this without a change costs no
// redraw. Records are found by the cell's address, which therefore must not change while marks_ is
// in use.
void BoardEffects::onMarksChanged() {
    for (const std::vector<FieldCell>& row : stage_.field->field_cells) {
        for (const FieldCell& cell : row) {
            if (ShownMark& shown = marks_[&cell]; shown.kind != plusMark(cell)) showMark(cell, shown);
        }
    }
}

void BoardEffects::showMark(const FieldCell& cell, ShownMark& shown) {
    const Match3Field& field = *stage_.field;
    // The new kind is stored with no parts, while the old parts are held here for removal.
    const ShownMark old = std::exchange(shown, {.kind = plusMark(cell)});
    for (const Ref<UISprite>& part : {old.rays, old.crystal}) {
        // A mark that ends, say from 2 to 0, fades out. One that changes, say from 2 to 5, goes at
        // once, so the old and new pictures do not overlap.
        if (shown.kind == 0) {
            BasicAnims::unchildByAlpha(part);
        } else {
            UISprite::unchild(part);
        }
    }
    if (shown.kind == 0) return;
    // The rays go on the field's lower layer and the small crystal on an effects layer, so the
    // piece itself can lie between them.
    shown.rays = addCentred(field.field_layer_btms, "bg_prep", centreOf(cell), kRaysScale);
    BasicAnims::decorateWithRotation(shown.rays, kRaysTurnSeconds);
    shown.crystal = addCentred(field.field_layer_effs2, field.field_description.refpics.cells_sml[shown.kind],
                               centreOf(cell));
    BasicAnims::decorateWithFlickering(shown.crystal, {.highlight = 0.1, .highlight_pingpong_speed = 40});
}

// Throws up one puff of chips for each kind on the board, across the full width of the background.
// The final beat starts them at 50 instead of 20; all shrink to 4.
void BoardEffects::onBeat(bool is_final) {
    const Ref<UISprite>& layer = stage_.bg_effects;
    for (const int kind : chips_) {
        const auto chips = PDWrapper::constructPE("animblac_c", "cells" + std::to_string(kind), layer);
        PDWrapper::updatePE(chips, {.emitterXVariance = layer->ww() / 2.0,
                                    .endSize = kBeatEndSize,
                                    .startSize = is_final ? kFinalBeatSize : kBeatSize});
        // Starts a full large chip below the lower edge, so that the chips come up from out of
        // sight.
        PDWrapper::startPE(chips, layer->ww() / 2.0, layer->hh() + kFinalBeatSize, 1);
    }
}

void BoardEffects::onHint(const FieldCell& cell) {
    BasicAnims::decorateWithFlickering(cell.cell_spr,
                                       {.autostop = 1, .highlight = 0.5, .highlight_pingpong_speed = 20});
}

void BoardEffects::onGoalCounted(const ClearingGoal& goal) {
    // The panel gets every count, including those past the goal.
    stage_.goal_panel->showCount(goal);
    // Equality makes the celebration happen as the goal is reached: with 10 needed, the count of
    // 10 brings sound and tick, while 9 and 11 do not.
    if (goal.current != goal.needed) return;
    zunSoundEffect::soundPlay("sfx_boost");
    // Half the field's size is its centre in this layer too, because the room gives the layer the
    // field's position.
    const Point middle = Point(stage_.field->ww(), stage_.field->hh()) / 2;
    BasicAnims::unchildByPopInto(addCentred(stage_.bleffs2_field, "confirm_ok", middle, kTickScale), 0, 0,
                                 {.fade_off = 1, .size = kTickScale / 2});
}

}  // namespace apsis

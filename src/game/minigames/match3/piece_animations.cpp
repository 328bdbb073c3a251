// How the pieces of a `Match3Field` move, and how long each motion keeps its cell busy.
#include "anim/basic_anims.h"
#include "base/clock.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "game/minigames/match3/match3_field.h"

namespace apsis {
namespace {

// The cast keeps the fraction: 150 ms gives 0.15, where dividing whole numbers would give 0.
constexpr double toSeconds(int ms) {
    return ms / static_cast<double>(kMsPerSecond);
}

constexpr double kNormalSeconds = toSeconds(Match3Field::ANIM_TS_NORM);
constexpr double kLongSeconds = toSeconds(Match3Field::ANIM_TS_LONG);

constexpr int kFirstRowMs = 500;
constexpr int kNextRowMs = 135;
constexpr int kHiddenLockMs = 10'000;
constexpr double kRevealRise = 6;
constexpr double kTopperDrop = 20;
constexpr double kNudge = 10;
constexpr double kFallShare = 0.9;  // Of the way that the piece has really come.
constexpr double kReboundSeconds = 0.05;

// One direction of a motion. The step counts cells with the sign it has in dir, and 0 means no
// motion along this axis.
struct Axis {
    AnimProperty property;
    int step;
    int cell_size;
};

// Adds a track, and gives the milliseconds that it takes.
int addMotion(zunTimelineAnimation& motion, Match3Field::Animation kind, const Axis& axis, int time_ms) {
    const double nudge = kNudge * axis.step;
    // A piece from two rows above has a step of -2; with 40 px cells it starts at -72 rather than
    // at -80.
    const double fall = kFallShare * axis.cell_size * axis.step;
    const double end = toSeconds(time_ms);
    switch (kind) {
        case Match3Field::ANIM_DEF_SWAP_SEMI:
            motion.addTrack(axis.property, {{0, 0}, {kNormalSeconds / 2, nudge}, {kNormalSeconds, 0}});
            return Match3Field::ANIM_TS_NORM;
        case Match3Field::ANIM_DEF_SWAP_FROM:
            // The piece is home after half the usual time, so the lock is 75 ms as well.
            motion.addTrack(axis.property, {{0, nudge}, {kNormalSeconds / 2, 0}});
            return Match3Field::ANIM_TS_NORM / 2;
        // Takes a fixed 300 ms; the time that the caller gives counts for ANIM_DEF_FALL2 below.
        case Match3Field::ANIM_DEF_FALL:
            motion.addTrack(axis.property, {{0, fall}, {kLongSeconds, 0}}, DefaultLerper_EaseIn);
            return Match3Field::ANIM_TS_LONG;
        // With 300 ms the piece lands at 0.2 s, bounces 10 px back the way it came at 0.25 s and
        // rests at 0.3 s. The time has to exceed 100 ms, or the landing would not come after the
        // start.
        default:
            if (axis.step != 0) {
                motion.addTrack(axis.property,
                                {{0, fall},
                                 {end - 2 * kReboundSeconds, 0},
                                 {end - kReboundSeconds, kNudge * zunNumberUtil::sign(axis.step)},
                                 {end, 0}});
            }
            return time_ms;
    }
}

Ref<zunTimelineAnimation> newAnimation() {
    return zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG, true);
}

void swell(const Ref<UISprite>& spr, const Match3Field::AnimationParams& params) {
    const double end = toSeconds(params.time);
    const auto animation = newAnimation();
    if (params.mode == 1) {
        animation->addTrack(PROPERTY_SCALE, {{0, 1}, {0.6 * end, 1.1}, {end, 1}});
    } else {
        // For 150 ms the scale is 0.1 at first, 0.5 at 0.09 s, past full size at 0.135 s and 1 at
        // the end.
        animation->addTrack(PROPERTY_SCALE, {{0, 0.1}, {0.6 * end, 0.5}, {0.9 * end, 1.1}, {end, 1}});
    }
    animation->playOn(spr);
}

void lockFor(FieldCell& cell, int ms) {
    // A shorter animation must not cut a longer lock: a piece's 150 ms and its topper's 300 ms,
    // started together, leave 300.
    cell.ts_locked = std::max(cell.ts_locked, zunTimeUtil::getTickMs() + ms);
}

}  // namespace

void Match3Field::applyCellSpriteAnimation(FieldCell& cell, const Ref<UISprite>& spr, Animation animation,
                                           const AnimationParams& params) {
    // dropSprites passes on whatever the cell held, which may be null.
    if (!spr) return;
    switch (animation) {
        case ANIM_INITIAL_SHOW: return revealLater(cell, spr);
        case ANIM_DEF_SHOW_CELL:
            BasicAnims::showByPopOut(spr, 0, 0, {.time = kNormalSeconds});
            return lockFor(cell, ANIM_TS_NORM);
        case ANIM_DEF_SHOW_TOPS:
            BasicAnims::showByFlyFromXY(spr, {.alpha = 1, .time = kLongSeconds, .y_from = -kTopperDrop});
            return lockFor(cell, ANIM_TS_LONG);
        case ANIM_DEF_SHOW2: swell(spr, params); return lockFor(cell, params.time);
        case ANIM_DEF_SWAP_SEMI:
        case ANIM_DEF_SWAP_FROM:
        case ANIM_DEF_FALL:
        case ANIM_DEF_FALL2: {
            const auto motion = newAnimation();
            // Both axes share one animation, so a diagonal move runs as one. The offsets are
            // relative and end at 0, the place where the sprite was put beforehand.
            for (const Axis& axis : {Axis{PROPERTY_X_REL, params.dir.x, field_description.cell_ww},
                                     Axis{PROPERTY_Y_REL, params.dir.y, field_description.cell_hh}})
                lockFor(cell, addMotion(*motion, animation, axis, params.time));
            motion->playOn(spr);
            return;
        }
        // The sprite goes at once, so no lock is needed.
        case ANIM_DEF_HIDE:
        case ANIM_DEF_HIDE_TOPS: unchild(spr); return;
        case ANIM_NONE: return;
    }
}

void Match3Field::revealLater(FieldCell& cell, const Ref<UISprite>& spr) {
    // Holds the cell until its row's turn: 10 s outlasts the wait as far as row 70, which is 500 +
    // 135 * 70 = 9950 ms.
    cell.ts_locked = zunTimeUtil::getTickMs() + kHiddenLockMs;
    spr->setAlpha(0);
    // Rows appear from the top down, at 500, 635, 770 ms and so on.
    zunFunctor::delayCall(kFirstRowMs + kNextRowMs * cell.cell_y,
                          whileAlive(this, [pos = cell.pos(), spr](Match3Field& field) {
                              // Set outright, since lockFor would keep the longer lock from above.
                              field.cellGet(pos)->ts_locked = zunTimeUtil::getTickMs() + ANIM_TS_NORM;
                              spr->setAlpha(1);
                              BasicAnims::showByPopOut(spr, 0, kRevealRise, {.time = kNormalSeconds});
                          }));
}

}  // namespace apsis

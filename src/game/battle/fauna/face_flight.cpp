// The flight of the pilots' faces: each is drawn toward a free spot near its capsule, wobbles, keeps away
// from the others, and is blown about by what happens to the capsule.

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/time_util.h"
#include "game/battle/battle_fauna.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

constexpr double kCapsuleJump = 100;  // A capsule that has moved this far calls for a new goal at once.
constexpr int kGoalAttempts = 8;
constexpr double kWobble = 8;
// Faces closer than this push each other apart, harder the closer they are.
constexpr double kElbowRoom = 250;
constexpr double kRepulsion = 0.1;
constexpr double kSmoothing = 0.35;
constexpr double kFaintestPush = 2;
constexpr double kTiltPerPixel = 0.03;
constexpr double kTiltEasing = 0.2;
constexpr double kNearCapsule = 180;

// A face looks for a free spot this far above its capsule, and at each attempt a little farther afield.
constexpr double kGoalRaise = 50;
// The range of random offsets in pixels. Sideways it is 100 at the first attempt and 100 + 50 * 7
// = 450 at the eighth.
struct Reach {
    int first;
    int growth;

    int at(int attempt) const { return first + growth * attempt; }
};
constexpr Reach kGoalSideways{100, 50};
constexpr Reach kGoalUpward{20, 20};
constexpr Reach kGoalDownward{50, 50};

double taxicab(Point point) {
    return std::abs(point.x) + std::abs(point.y);
}

// Each face draws its own waves, so that faces do not sway in step. At 0.0001 to 0.0002 radians a
// millisecond, one full cycle takes about 31 to 63 seconds.
struct Wave {
    double frequency = zunNumberUtil::randomFloat(0.0001, 0.0002);  // A millisecond.
    double phase = zunNumberUtil::randomFloat(0.5, 1);

    double at(std::int64_t now) const { return frequency * static_cast<double>(now) + phase; }
};

// What a face remembers between updates. It is attached to the sprite, and so needs no table of
// faces and owners.
struct Flight {
    std::array<Wave, 4> waves;
    std::optional<FacePush> temp_force_push;
    Point last_step;
    Point goal;
    std::optional<Point> capsule_at_pick;
    // Empty until the first update, which is how `updateAIVesk` knows a new face.
    std::optional<std::int64_t> stamp;  // Of the step before.
    std::int64_t stamp_visdir = 0;
    std::int64_t trg_nextcheck = 0;
    bool detached = false;

    // A goal is kept for 3 to 8 seconds unless the capsule jumps. The zero in `trg_nextcheck`
    // makes the first call pick one.
    void pickGoal(const BattleItemPlayer& capsule, std::int64_t now) {
        const Point centre = capsule.position();
        // Taxicab distance adds both axes: a move of 60 across and 50 down is 110, and counts as a
        // jump.
        const bool jumped = capsule_at_pick && taxicab(centre - *capsule_at_pick) > kCapsuleJump;
        if (!jumped && now <= trg_nextcheck) return;
        trg_nextcheck = now + zunNumberUtil::randomInteger(3000, 8000);
        capsule_at_pick = centre;
        // When no attempt finds a free spot, the last one tried stays as the goal, so the face
        // still follows its capsule.
        for (int attempt = 0; attempt < kGoalAttempts; ++attempt) {
            const int sideways = kGoalSideways.at(attempt);
            goal.x = toInt(centre.x + zunNumberUtil::randomInteger(-sideways, sideways));
            goal.y = toInt(centre.y - kGoalRaise +
                           zunNumberUtil::randomInteger(-kGoalUpward.at(attempt), kGoalDownward.at(attempt)));
            if (capsule.field().isPointInBgShape(goal.x, goal.y) == MainBattle::kFree) return;
        }
    }

    // Dividing by the root of the distance makes the pull grow slowly: 100 px away gives a step of
    // 10, and 400 px gives 20. The lower bound of 3 also prevents a division by zero at the goal.
    Point drift(Point at, std::int64_t now) const {
        const Point way = goal - at;
        const Point wobble(std::sin(waves[0].at(now)) * std::cos(waves[1].at(now)),
                           std::sin(waves[2].at(now)) * std::cos(waves[3].at(now)));
        return way / std::sqrt(std::clamp(way.length(), 3.0, 1000.0)) + wobble * kWobble;
    }

    // Pushes that overlap add up, and the newest one's decay then applies to the whole sum.
    void addPush(const FacePush& push) {
        const FacePush pending = temp_force_push.value_or(FacePush());
        temp_force_push = FacePush{pending.dx + push.dx, pending.dy + push.dy, push.decay};
    }

    // Returns the push in full and keeps the decayed rest for the next update. A push of 10 along
    // one axis with a decay of 0.9 gives 10, 9, 8.1 and so on, and is dropped after 16 updates,
    // when the rest falls below 2. The decay must be below 1 for a push to end.
    Point spendPush() {
        if (!temp_force_push) return {};
        const Point push(temp_force_push->dx, temp_force_push->dy);
        const Point rest = push * temp_force_push->decay;
        temp_force_push = FacePush{rest.x, rest.y, temp_force_push->decay};
        if (taxicab(rest) < kFaintestPush) temp_force_push.reset();
        return push;
    }

    // Near its capsule a face looks where that aims, and from afar at the capsule.
    void turn(UISprite& face, const BattleItemPlayer& capsule, std::int64_t now) {
        // After a turn the face holds its side for 1.5 to 4 seconds, or it would flip back and
        // forth at the edge of a condition.
        if (!capsule.inPlay() || now <= stamp_visdir) return;
        const double away = capsule.x() - face.x();
        const bool right =
            std::abs(away) < kNearCapsule ? capsule.getPhysObj()["phys_rot"].numberOr(0) < kPi / 2 : away > 0;
        // The sign of the horizontal scale is the only record of the side that the face looks to.
        if (right == (face.scaleX() > 0)) return;
        face.setScaleX(right ? 1 : -1);
        stamp_visdir = now + zunNumberUtil::randomInteger(1500, 4000);
    }
};

// The sum of the pushes from all faces in reach. At a gap of 100 the push is (250 - 100) * 0.1 =
// 15 px. The face itself is in the list too, but its own distance is zero and adds nothing; the
// floor of 3 keeps that from dividing by zero.
Point separation(const UISprite& face, const std::vector<Ref<UISprite>>& all) {
    Point sum;
    for (const Ref<UISprite>& other : all) {
        const Point apart = face.position() - other->position();
        const double gap = std::max(apart.length(), 3.0);
        if (gap < kElbowRoom) sum += apart / gap * (kElbowRoom - gap) * kRepulsion;
    }
    return sum;
}

// Plays the step over the time that the last interval took, so that it ends about when the next
// update is due. Without an interval, as at the first update, the step is applied at once. The
// tilt goes a fifth of the way to its target each time.
void move(UISprite& face, Point step, double tilt, double seconds) {
    const double angle = mix(face.rotation(), tilt, kTiltEasing);
    if (seconds <= 0) {
        BasicAnims::removeAnims(&face);
        face.moveBy(step.x, step.y);
        face.setRotation(angle);
        return;
    }
    zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG)
        ->addTrack(PROPERTY_X_REL, {{0, 0}, {seconds, step.x}})
        .addTrack(PROPERTY_Y_REL, {{0, 0}, {seconds, step.y}})
        .addTrack(PROPERTY_R, {{0, face.rotation()}, {seconds, angle}})
        .playOn(&face, true);
}

}  // namespace

void BattleFauna::updateAIVesk(FaunaAi& shared_ai, const Ref<UISprite>& vesk_spr,
                               BattleItemPlayer& vesk_target, const std::optional<FacePush>& push) {
    if (!vesk_spr || vesk_spr->isDisposed()) return;
    UISprite& face = *vesk_spr;
    Flight& flight = face.attachment<Flight>();
    const std::int64_t now = zunTimeUtil::getTickMs();
    // Joining the shared list lets the other faces keep away from this one. The goal starts where
    // the face is, so one that is detached before its first update has no pull to the origin.
    if (!flight.stamp) {
        shared_ai.vesks.push_back(vesk_spr);
        flight.goal = face.position();
    }
    if (push) flight.addPush(*push);
    if (!flight.detached) flight.pickGoal(vesk_target, now);

    const Point wanted = flight.drift(face.position(), now) + separation(face, shared_ai.vesks);
    // `last_step` stores the unsmoothed wish, so the smoothing reaches back one update only:
    // wishes of 0, 10 and 10 give steps of 3.5 and then 10. The push is added after it, so that a
    // blow is felt in full at once.
    const Point previous = std::exchange(flight.last_step, wanted);
    const Point step = previous + (wanted - previous) * kSmoothing + flight.spendPush();
    const bool tilts = !flight.detached && std::abs(step.x) > 1;
    // The exchange stores the new time and yields the old one. The first update has none, and gets
    // zero seconds.
    const double seconds = static_cast<double>(now - std::exchange(flight.stamp, now).value_or(now)) / 1000;
    if (!flight.detached) flight.turn(face, vesk_target, now);
    // Last, because it ends a fade-out that is under way, and with that the face.
    move(face, step, tilts ? std::copysign(kTiltPerPixel * step.length(), step.x) : 0, seconds);
}

// A detached face keeps its last goal and still wobbles, yields to others and takes pushes, but it
// no longer follows or faces its capsule, and its tilt eases back to zero.
void BattleFauna::detachVesk(const Ref<UISprite>& vesk_spr) {
    if (vesk_spr) vesk_spr->attachment<Flight>().detached = true;
}

}  // namespace apsis

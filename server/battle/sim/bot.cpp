/*
 * Chooses the move of a fighter that has a pilot: the planned one while the plan lasts, otherwise
 * one worked out from the battle as it stands. The bot picks a target, may jump or fortify instead
 * of shooting, and then looks for a flight that reaches its mark. Skill governs how often the mark
 * is the target itself and how readily the bot dodges. Nothing in the battle changes except its
 * generator, whose draws keep a seeded battle repeatable.
 */
#include "server/battle/sim/bot.h"

#include <algorithm>

#include "base/number.h"
#include "server/battle/sim/battle.h"

namespace apsis::server {
namespace {

constexpr double kShortestFlight = 0.15;
constexpr double kLongestFlight = 3.2;
constexpr double kFlightGrowth = 1.15;
constexpr double kTraceStep = 10;

constexpr double kLeastHitChance = 0.1;  // For any skill above 0.
constexpr double kNearestMiss = 55;
constexpr double kFarthestMiss = 130;
constexpr double kSpecialWeaponChance = 0.6;
constexpr double kFortifyChance = 0.08;
constexpr double kJumpChance = 0.1;
constexpr double kDodgeChance = 0.4;  // After being hit, at full skill.
constexpr double kTargetCaprice = 250;

constexpr int kJumpTrials = 8;
constexpr double kJumpCone = 0.9;
constexpr double kLeastJumpForce = 0.6;
constexpr double kComfortableRange = 260;
constexpr double kClearShotWorth = 300;
constexpr double kHeightWorth = 0.5;

// Made for a single decision. It keeps references, so the battle and the fighter must outlive it,
// and the fighter must have a pilot.
class Bot {
public:
    Bot(Battle& battle, const Fighter& self)
        : battle_(battle), random_(battle.random), self_(self), skill_(self.pilot->skill) {}

    Move choose() {
        const Fighter* target = chooseTarget();
        if (!target) return {};
        const Point goal = target->body.at;
        // Contact is tested first because only a jump is allowed there. At skill 0 the bot stays
        // where it is.
        if (skill_ > 0 && (isInContact() || wantsToJump())) return jump(goal);
        if (self_.canFire(kFortify) && random_.chance(kFortifyChance)) {
            return {std::string(kFortify), kPi / 2, kLeastForce};
        }

        // Skill 0.5 gives a chance of 0.55. At skill 0 the bot misses on purpose every time.
        const bool aims_well = skill_ > 0 && random_.chance(mix(kLeastHitChance, 1, skill_));
        const Point mark = aims_well ? goal : goal + miss();
        // The pistol is the second try, for when the chosen weapon has no way to the mark.
        for (const std::string_view weapon : {chooseWeapon(), kPistol}) {
            if (const auto shot = aim(self_.body.at, mark, weapon)) return *shot;
        }
        // A passive bot with nothing to shoot at fires into the air.
        return skill_ > 0 ? jump(goal) : Move{std::string(kPistol), kPi / 2, kLeastForce};
    }

private:
    bool isEnemy(const Fighter& other) const {
        return &other != &self_ && other.isFighting() && !other.surrenders;
    }

    bool isCrowded(Point place) const {
        return std::ranges::any_of(battle_.fighters, [&](const Fighter& other) {
            return isEnemy(other) && distance(other.body.at, place) < kContactDistance;
        });
    }
    bool isInContact() const { return isCrowded(self_.body.at); }

    bool wantsToJump() {
        // Hit in the turn just before this one. At full skill that raises the chance of a jump
        // from 0.1 to 0.5.
        const bool was_hit = self_.attacker && self_.attacked_in_turn + 1 == battle_.turn;
        return random_.chance(kJumpChance + (was_hit ? kDodgeChance * skill_ : 0));
    }

    // Mostly the nearest.
    const Fighter* chooseTarget() {
        const Fighter* chosen = nullptr;
        double least = kInfinity;
        for (const Fighter& other : battle_.fighters) {
            if (!isEnemy(other)) continue;
            // Up to 250 is added to each distance, so an enemy at 200 may be preferred to one at
            // 100, but one at 400 never is, as 100 + 250 is still less.
            const double felt = distance(other.body.at, self_.body.at) + random_.between(0, kTargetCaprice);
            if (felt >= least) continue;
            least = felt;
            chosen = &other;
        }
        return chosen;
    }

    std::string_view chooseWeapon() {
        std::vector<std::string_view> specials;
        for (const Weapon& weapon : installableWeapons()) {
            if (!weapon.movesCapsule() && weapon.name != kPistol && self_.canFire(weapon.name))
                specials.push_back(weapon.name);
        }
        return !specials.empty() && random_.chance(kSpecialWeaponChance) ? random_.pick(specials) : kPistol;
    }

    // Over the head, where nothing is likely to be in the way.
    Point miss() {
        const double error = random_.between(kNearestMiss, kFarthestMiss);
        // Between 30 and 150 degrees, so the mark is raised by at least half the error.
        return Point::polar(error, random_.between(kPi / 6, 5 * kPi / 6));
    }

    // Follows the flight in steps of at most about 10 units at launch speed. Ground closer than
    // the arming distance is ignored, and so are the last two steps, where the ground beside the
    // mark would count as an obstacle.
    bool isPathClear(Point from, Point velocity, const Weapon& weapon, double seconds) const {
        if (weapon.drill > 0) return true;
        const double step = kTraceStep / weapon.fullSpeed();
        for (double time = step; time < seconds - 2 * step; time += step) {
            const Point flown = velocity * time + weapon.acceleration() * (time * time / 2);
            if (flown.length() >= kArmingDistance && battle_.field.terrain.isSolid(from + flown))
                return false;
        }
        return true;
    }

    // The flattest shot that gets there.
    std::optional<Move> aim(Point from, Point mark, std::string_view name) const {
        const Weapon& weapon = *findWeapon(name);
        // Fixes the flight time and solves mark - from = v * t + a * t * t / 2 for v. Times grow
        // by 15% from the shortest, so the first one that fits is the quickest.
        for (double seconds = kShortestFlight; seconds < kLongestFlight; seconds *= kFlightGrowth) {
            const Point velocity = (mark - from) / seconds - weapon.acceleration() * (seconds / 2);
            const double angle = velocity.angle();
            // Moves the seam of the angles from straight left to straight down: -135 degrees
            // becomes 225.
            const Move shot = {std::string(name), angle < -kPi / 2 ? angle + 2 * kPi : angle,
                               velocity.length() / weapon.fullSpeed()};
            const Move allowed = shot.limited();
            // Exact comparison is meant: a shot within the limits comes back from limited()
            // unchanged.
            const bool is_allowed = allowed.rot == shot.rot && allowed.force == shot.force;
            if (is_allowed && isPathClear(from, velocity, weapon, seconds)) return shot;
        }
        return std::nullopt;
    }

    // A landing at height 100 and 300 from the goal with a clear shot is worth 300 + 50 - 40 =
    // 310.
    double worthOf(const Body& landing, Point goal) const {
        if (landing.hasFallen()) return -kInfinity;
        // A crowded landing has no shot, since contact would force another jump.
        const bool can_shoot = !isCrowded(landing.at) && aim(landing.at, goal, kPistol);
        return (can_shoot ? kClearShotWorth : 0) + landing.at.y * kHeightWorth -
               std::abs(distance(landing.at, goal) - kComfortableRange);
    }

    Move jump(Point goal) {
        // Stays the answer when every trial falls off the field, as a worth of minus infinity
        // never beats the starting one.
        Move best = {std::string(kJumper), kPi / 2, kLeastForce};
        double best_worth = -kInfinity;
        for (int trial = 0; trial < kJumpTrials; ++trial) {
            const double rot = kPi / 2 + random_.between(-kJumpCone, kJumpCone);
            const double force = random_.between(kLeastJumpForce, 1);
            const Point velocity = Point::polar(findWeapon(kJumper)->fullSpeed() * force, rot);
            // Tries the jump on a temporary body; the fighter's own does not move.
            const double worth = worthOf(battle_.field.settled({self_.body.at, velocity}), goal);
            if (worth <= best_worth) continue;
            best_worth = worth;
            best = {std::string(kJumper), rot, force};
        }
        return best;
    }

    const Battle& battle_;
    Random& random_;
    const Fighter& self_;
    double skill_;
};

}  // namespace

// The plan is indexed by the battle's turn, so a move whose turn has passed is not made up for.
Move chooseMove(Battle& battle, const Fighter& fighter) {
    const std::vector<Move>& plan = fighter.pilot->plan;
    return battle.turn < std::ssize(plan) ? plan[battle.turn] : Bot(battle, fighter).choose();
}

}  // namespace apsis::server

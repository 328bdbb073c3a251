/*
 * Turns blows into lost health, pushes and credit for kills. `blast` works out how strongly each
 * capsule around a centre is struck and passes that to `hit`, where the direct hits of bullets
 * arrive too. `hit` settles evasion first, then damage, blame and push. Health may drop below zero
 * here, and nothing here removes a capsule or changes its state.
 */
#include "server/battle/sim/damage.h"

#include "base/number.h"
#include "server/battle/sim/boosts.h"
#include "server/battle/sim/turn.h"

namespace apsis::server {
namespace {

constexpr double kPercent = 100;
constexpr double kCriticalFactor = 1.5;
constexpr double kPowerFactor = 1.5;
constexpr double kShieldFactor = 0.5;
constexpr int kGhostEvasion = 50;
constexpr double kFortifiedAttack = 0.1;  // Each for one level.
constexpr double kFortifiedDefence = 0.06;
constexpr double kKnockLift = 0.8;  // Without it the ground would hold a capsule that is hit from above.

constexpr double kStrengthAtRim = 0.35;
constexpr double kOwnBlastFactor = 0.5;
constexpr double kNearMissReach = 1.6;  // In radii.
constexpr double kHeavyBlastRadius = 90;
constexpr double kCrystalPush = 200;

constexpr int kFallenHealth = -1000;
// In the first turn past the limit. It doubles in each further one.
constexpr int kFirstWear = 10;

// Damage 20 with the power boost, against a shield, from an attacker at level 2 to a victim at
// level 5, gives 20 * 1.5 * 0.5 * 1.2 * 0.7 = 12.6.
double damageOf(const Fighter& victim, const Blow& blow) {
    const Fighter& attacker = blow.attacker;
    return blow.weapon.damage * blow.strength * (attacker.has(kPowerBoost) ? kPowerFactor : 1) *
           (victim.has(kShieldBoost) ? kShieldFactor : 1) * (1 + attacker.fortification * kFortifiedAttack) *
           (1 - victim.fortification * kFortifiedDefence);
}

void knock(Fighter& victim, const Blow& blow) {
    // A strength above 1, as bounces can give, adds damage but no push. The lift ignores the
    // blow's own y: a knock of 100 along (1, 0) pushes by (100, 80).
    const double speed = blow.weapon.knock * std::min(1.0, blow.strength);
    if (speed != 0) victim.body.push({blow.direction.x * speed, std::abs(speed) * kKnockLift});
}

void blastCapsule(Turn& turn, Fighter& victim, const Fighter& attacker, const Weapon& weapon, Point centre) {
    const Point offset = victim.body.at - centre;
    // 0 within the hit radius, 1 at a full blast radius beyond it: `kHitRadius` + 50 from a blast
    // of 100 gives 0.5. The blast must not be 0.
    const double remoteness = std::max(0.0, offset.length() - kHitRadius) / weapon.blast;
    if (remoteness > 1) {
        if (remoteness < kNearMissReach) turn.noteEffect(victim.id, "aim_fuzz");
        return;
    }
    const double strength = mix(1, kStrengthAtRim, remoteness) * (&victim == &attacker ? kOwnBlastFactor : 1);
    hit(turn, victim, {attacker, weapon, directionOf(offset), strength});
    if (weapon.blast >= kHeavyBlastRadius) turn.noteEffect(victim.id, "affin2");
}

}  // namespace

void hit(Turn& turn, Fighter& victim, const Blow& blow) {
    Random& random = turn.battle.random;
    // An evaded blow ends here, without damage, push or blame. A camouflaged capsule with an
    // `uvor` of 10 evades 60 in 100.
    if (random.chance((victim.uvor + (victim.has(kGhostCamouflage) ? kGhostEvasion : 0)) / kPercent)) {
        turn.noteEffect(victim, "hit_fld");
        return;
    }
    const bool is_critical = random.chance(blow.attacker.krit / kPercent);
    victim.health -=
        std::max(1, toInt(std::round(damageOf(victim, blow) * (is_critical ? kCriticalFactor : 1))));
    // Comes after the damage, so the levels still soften the blow that strips them.
    if (blow.weapon.strips_fortification) victim.fortification = 0;
    blame(turn, victim, blow.attacker);
    knock(victim, blow);
    turn.noteEffect(victim, is_critical ? "hit_krit" : victim.has(kShieldBoost) ? "hit_fld" : "hit");
}

void blast(Turn& turn, const Fighter& attacker, const Weapon& weapon, Point centre) {
    for (Fighter& victim : turn.battle.fighters) {
        // Spares an attacker who is itself the centre, as in `Bullets::burst`. Its bullet
        // exploding elsewhere does hurt it.
        const bool is_source = &victim == &attacker && centre == attacker.body.at;
        if (victim.canBeHit() && !is_source) blastCapsule(turn, victim, attacker, weapon, centre);
    }
    const auto is_reached = [&](const Item& item) { return distance(item.body.at, centre) <= weapon.blast; };
    for (Item& item : turn.battle.items) {
        if (!is_reached(item)) continue;
        if (item.is_crystal) {
            item.body.push(directionOf(item.body.at - centre) * kCrystalPush);
        } else {
            turn.noteEffect(item.id, "boom");
        }
    }
    // Erased only after the loop, which is still walking the items. The pushes change velocities
    // and not places, so the same items are found.
    std::erase_if(turn.battle.items, [&](const Item& item) { return !item.is_crystal && is_reached(item); });
}

void destroy(Turn& turn, Fighter& victim) {
    victim.health = kFallenHealth;
    turn.noteEffect(victim, "hit");
}

void blame(const Turn& turn, Fighter& victim, const Fighter& attacker) {
    if (&victim == &attacker) return;
    victim.attacker = turn.indexOf(attacker);
    victim.attacked_in_turn = turn.battle.turn;
}

void wearDown(Turn& turn) {
    // With a limit of 20, turn 19 brings the announcement, and turns 20, 21 and 22 cost 10, 20 and
    // 40.
    const int turns_past = turn.battle.turn + 1 - turn.battle.turn_limit;
    if (turns_past == 0) turn.note(Value::record({{"global_eff", "turnlimit"}}));
    if (turns_past <= 0) return;
    for (Fighter& fighter : turn.battle.fighters) {
        if (!fighter.canBeHit()) continue;
        fighter.health -= kFirstWear << (turns_past - 1);
        turn.noteEffect(fighter, "hit");
    }
}

}  // namespace apsis::server

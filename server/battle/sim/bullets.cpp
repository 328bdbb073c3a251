/*
 * Flies the bullets of a turn in fixed steps and reports what they do. `fire` queues a shot in
 * `flying_`, spaced out by age. `advance` then moves the bullets on, probes their way for
 * obstacles and hands a collision to `strike`, which lets the bullet bounce, explode or end, and
 * may split it into fragments. An ended bullet is only marked as spent and leaves the list after
 * the walk, so references to bullets hold throughout a step. Events for the client are noted
 * through `turn_`.
 */
#include "server/battle/sim/bullets.h"

#include <fmt/format.h>

#include "base/number.h"
#include "server/battle/sim/damage.h"
#include "server/battle/sim/turn.h"

namespace apsis::server {
namespace {

// A stride is cut into probes no longer than this, lest a bullet jump over something thin: a
// stride of 10 takes 4 probes of 2.5.
constexpr double kLongestProbeStep = 3;
// Six halvings narrow a probe of 3 to about 0.05, which is how closely the point of impact is
// known.
constexpr int kImpactBisections = 6;
constexpr double kFieldMargin = 160;
constexpr double kPixelsPerUnit = 1.7;

constexpr double kBounceSpeedKept = 0.8;
constexpr double kBombSpeedKept = 0.45;
constexpr double kClearance = 1;
constexpr double kItemPush = 140;
// A capsule whose centre is within 20 of a block counts as supported by it when the block breaks.
constexpr double kSupportReach = kCapsuleRadius + 3;

struct Scatter {
    double spread;
    double speed;
};
constexpr Scatter kFountain = {0.2, 230};
constexpr Scatter kRain = {0.09, 260};
constexpr double kRicochetSpread = 0.6;
constexpr double kRainWidth = 8;

// 0, 1, -1, 2, -2...
int fanOffset(int index) {
    // Integer division pairs the indexes: 3 and 4 both give 2, and the even one is negated.
    return (index + 1) / 2 * (index % 2 == 1 ? 1 : -1);
}

}  // namespace

// The bullet keeps pointers to its owner and weapon, so both must outlive it.
Bullet Bullets::make(Fighter& owner, const Weapon& weapon, Point at, Point velocity) {
    return {fmt::format("b{}_{}", turn_.battle.turn, ++made_), &owner, &weapon, at, velocity};
}

void Bullets::fire(Fighter& shooter, const Weapon& weapon, const Move& move) {
    for (int index = 0; index < weapon.count; ++index) {
        const Point velocity =
            Point::polar(weapon.fullSpeed() * move.force, move.rot + fanOffset(index) * weapon.spread);
        Bullet& bullet = flying_.emplace_back(make(shooter, weapon, shooter.body.at, velocity));
        bullet.muzzle = shooter.body.at;
        // Later bullets of a burst wait with a negative age. With an interval of 100 ms the third
        // starts at -200 and first moves in the 21st step, when its age becomes 10.
        bullet.age_ms = -index * weapon.interval_ms;
    }
}

void Bullets::advance() {
    // The walk also reaches fragments appended during it, so they fly in the very step that makes
    // them.
    for (Bullet& bullet : flying_) advance(bullet);
    flying_.remove_if([](const Bullet& bullet) { return bullet.is_spent; });
}

void Bullets::advance(Bullet& bullet) {
    bullet.age_ms += kStepMs;
    if (bullet.age_ms <= 0) return;

    // Exact for a constant acceleration, so the flight is the parabola that the client draws.
    const Field& field = turn_.battle.field;
    // Taken once, where the step begins, and held for the whole stride even if the bullet crosses
    // the edge of a current.
    const Point acceleration = bullet.weapon->acceleration() + field.currentAt(bullet.at);
    const Point stride = (bullet.velocity + acceleration * (kStepSeconds / 2)) * kStepSeconds;
    bullet.velocity += acceleration * kStepSeconds;

    const int probes = toInt(stride.length() / kLongestProbeStep) + 1;
    for (int probe = 0; probe < probes; ++probe) {
        Point free = bullet.at;
        bullet.at += stride / probes;
        if (obstacleAt(bullet, bullet.at)) {
            // Moves whichever end the middle agrees with, so `bullet.at` stays a blocked point and
            // the lookup below is sure to find what was struck. The rest of the stride is dropped.
            for (int round = 0; round < kImpactBisections; ++round) {
                const Point middle = (free + bullet.at) / 2;
                (obstacleAt(bullet, middle) ? bullet.at : free) = middle;
            }
            return strike(bullet, obstacleAt(bullet, bullet.at));
        }
        if (bullet.muzzle && distance(*bullet.muzzle, bullet.at) >= kArmingDistance) bullet.muzzle.reset();
        // Only probes that end in solid terrain use up the drill; the air between blocks costs
        // nothing.
        if (bullet.weapon->drill > 0 && field.terrain.isSolid(bullet.at))
            bullet.drilled += stride.length() / probes;
    }

    rainIfAboveEnemy(bullet);
    // Only weapons without `falls` have a ceiling, as high as the field is wide. The others may
    // climb past it, and their age stops them at the latest.
    const bool has_left = bullet.at.x < field.left - kFieldMargin ||
                          bullet.at.x > field.right + kFieldMargin ||
                          (!bullet.weapon->falls && bullet.at.y > field.right - field.left);
    if (has_left || bullet.age_ms >= kBulletLifetimeMs) end(bullet, "gone");
}

// Looks for capsules first, then items, then terrain, so a capsule touching a block takes the hit.
// Nothing counts near the muzzle, and the owner's capsule never does.
Bullets::Obstacle Bullets::obstacleAt(const Bullet& bullet, Point point) const {
    if (bullet.muzzle && distance(*bullet.muzzle, point) < kArmingDistance) return {};
    Battle& battle = turn_.battle;
    for (Fighter& fighter : battle.fighters) {
        const bool is_target = &fighter != bullet.owner && fighter.canBeHit();
        if (is_target && distance(fighter.body.at, point) < kHitRadius) return {.fighter = &fighter};
    }
    for (Item& item : battle.items) {
        if (distance(item.body.at, point) < kHitRadius) return {.item = &item};
    }
    // Until its drill is used up a bullet passes through terrain, though not below y = 0.
    const bool drills = bullet.drilled < bullet.weapon->drill && point.y >= 0;
    return {.is_terrain = !drills && battle.field.terrain.isSolid(point)};
}

// The contact is looked up before any block breaks, so a bullet can still bounce off the block
// that it shatters. Weapons with a blast do their harm through `explode`; with the others a struck
// capsule is hit directly, once the bullet's end has been noted.
void Bullets::strike(Bullet& bullet, const Obstacle& obstacle) {
    const Weapon& weapon = *bullet.weapon;
    const Point heading = directionOf(bullet.velocity);
    const auto contact = turn_.battle.field.terrain.contact(bullet.at);
    const bool can_bounce = bullet.bounces < weapon.bounces;
    if (obstacle.item) obstacle.item->body.push(heading * kItemPush);

    if (can_bounce && obstacle.item) {
        const Point normal = directionOf(bullet.at - obstacle.item->body.at);
        // Back to the rim of the hit circle. `bounce` adds the clearance, without which the next
        // probe could strike the same item again.
        bullet.at = obstacle.item->body.at + normal * kHitRadius;
        bullet.contact = "bonus_item";
        return bounce(bullet, normal);
    }
    if (obstacle.is_terrain && contact) {
        breakBlocks(bullet, kClearance, Material::Breaks::kByAnyHit);
        if (can_bounce) {
            bullet.at -= contact->gap.normal * contact->gap.distance;
            bullet.contact = contact->block->id;
            return bounce(bullet, contact->gap.normal);
        }
    }

    if (weapon.blast > 0) {
        explode(bullet);
    } else {
        end(bullet, obstacle.is_terrain ? "ground" : "hit");
    }
    if (weapon.blast == 0 && obstacle.fighter) {
        // With a gain of 0.25, two bounces make the hit 1.5 times as strong.
        const double strength = 1 + bullet.bounces * weapon.bounce_gain;
        hit(turn_, *obstacle.fighter, {*bullet.owner, weapon, heading, strength});
    }
    if (weapon.split == Weapon::Split::kAtEnd) split(bullet, {0, 1}, kFountain.spread, kFountain.speed);
}

// Mirrors the velocity only if it points into the surface. With the normal (0, 1), (50, -100)
// becomes (50, 100) and slows to (40, 80), or to (22.5, 45) for a weapon with a blast. Dropping
// the muzzle lets the bullet hit something close by at once.
void Bullets::bounce(Bullet& bullet, Point normal) {
    const Weapon& weapon = *bullet.weapon;
    const Point mirrored = bullet.velocity - normal * (2 * std::min(0.0, dot(bullet.velocity, normal)));
    bullet.velocity = mirrored * (weapon.blast > 0 ? kBombSpeedKept : kBounceSpeedKept);
    bullet.at += normal * kClearance;
    bullet.muzzle.reset();
    ++bullet.bounces;
    show(bullet);
    if (weapon.split == Weapon::Split::kAtBounce && !bullet.has_split) {
        split(bullet, bullet.velocity, kRicochetSpread, bullet.velocity.length());
    }
}

void Bullets::explode(Bullet& bullet) {
    const Weapon& weapon = *bullet.weapon;
    breakBlocks(bullet, weapon.blast, Material::Breaks::kByBlast);
    // The client draws the blast this wide.
    end(bullet, "boom").set("xbt_r", Value::list({rounded(2 * weapon.blast * kPixelsPerUnit)}));
    blast(turn_, *bullet.owner, weapon, bullet.at);
}

// The bullet only lends its id and position to the note and never joins `flying_`. As the centre
// is exactly the owner's position, `blast` spares the owner.
void Bullets::burst(Fighter& owner, const Weapon& weapon) {
    const Value size = Value::list({rounded(weapon.blast * kPixelsPerUnit)});
    turn_.noteEffect(owner.id, weapon.name).set("xbt_r", size);
    const Bullet bullet = make(owner, weapon, owner.body.at, {});
    const Value change = note(bullet, "boom");
    change.set("xbt_r", size);
    change.set("weap", weapon.name);
    blast(turn_, owner, weapon, owner.body.at);
}

void Bullets::split(Bullet& bullet, Point direction, double spread, double speed) {
    const Weapon& weapon = *bullet.weapon;
    bullet.has_split = true;
    for (int index = 0; index < weapon.fragments; ++index) {
        // Centres the fan on the direction: with a spread of 0.2, three fragments turn by -0.2, 0
        // and 0.2, and four by -0.3, -0.1, 0.1 and 0.3.
        const double angle = direction.angle() + (index - (weapon.fragments - 1) / 2.0) * spread;
        Bullet& fragment = flying_.emplace_back(
            make(*bullet.owner, *findWeapon(weapon.fragment), bullet.at, Point::polar(speed, angle)));
        // So that it gets clear of whatever its parent has struck.
        if (weapon.split == Weapon::Split::kAtEnd) fragment.muzzle = bullet.at;
    }
}

void Bullets::rainIfAboveEnemy(Bullet& bullet) {
    if (bullet.weapon->split != Weapon::Split::kAboveEnemy) return;
    for (const Fighter& fighter : turn_.battle.fighters) {
        const Point offset = bullet.at - fighter.body.at;
        const bool is_above = std::abs(offset.x) < kRainWidth && offset.y > 0;
        // `has_split` is tested inside the loop, so two enemies below the bullet still bring down
        // one rain. The bullet itself flies on.
        if (is_above && !bullet.has_split && &fighter != bullet.owner && fighter.canBeHit()) {
            split(bullet, {0, -1}, kRain.spread, kRain.speed);
        }
    }
}

// A block gives way when its material's `breaks` is at least the one asked for, so the order of
// the enumerators matters. Broken blocks stay in the list, and pointers to them stay valid.
void Bullets::breakBlocks(const Bullet& bullet, double radius, Material::Breaks frailty) {
    for (Block& block : turn_.battle.field.terrain.blocks()) {
        if (block.broken || block.material->breaks < frailty || block.gapTo(bullet.at).distance > radius)
            continue;
        block.broken = true;
        note(bullet, "block_broken").set("block_id", block.id);
        for (Fighter& fighter : turn_.battle.fighters) {
            if (!fighter.canBeHit() || block.gapTo(fighter.body.at).distance > kSupportReach) continue;
            turn_.noteEffect(fighter.id, "blokbrok_fuzz");
            blame(turn_, fighter, *bullet.owner);
        }
    }
}

Value Bullets::note(const Bullet& bullet, std::string_view event) {
    return turn_.note(Value::record(
        {{"id", bullet.owner->id}, {"xbid", bullet.id}, {"xbt", event}, {"xyr", listOf(bullet.at)}}));
}

// A bullet still waiting in its burst is not shown. The contact is moved out, so that it is
// reported once.
void Bullets::show(Bullet& bullet) {
    if (bullet.age_ms <= 0) return;
    const Value change = note(bullet, bullet.weapon->name);
    if (!bullet.contact.empty()) change.set("contact", std::exchange(bullet.contact, {}));
}

void Bullets::show() {
    for (Bullet& bullet : flying_) show(bullet);
}

// Shows the bullet first, so that its last contact comes before the event that ends it. The note
// is returned for the caller to extend.
Value Bullets::end(Bullet& bullet, std::string_view event) {
    show(bullet);
    bullet.is_spent = true;
    const Value change = note(bullet, event);
    change.set("weap", bullet.weapon->name);
    return change;
}

// Empties the list itself, so it must not be called while `advance` walks it.
void Bullets::expireAll() {
    for (Bullet& bullet : flying_) end(bullet, "gone");
    flying_.clear();
}

}  // namespace apsis::server

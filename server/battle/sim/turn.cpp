/*
 * Plays one turn from the fighters' chosen moves to the list of changes that clients replay. Moves
 * are carried out first, then frames run until nothing moves or time is up, and only then are
 * wear, boosts, reloading and losses settled. Everything is written through note in the order it
 * happens, with tick records between frames, so moving a call also moves its effect in the replay.
 * The shown_ map remembers the last position written for each id, which keeps still objects out of
 * the list.
 */
#include "server/battle/sim/turn.h"

#include <algorithm>

#include "server/battle/sim/boosts.h"
#include "server/battle/sim/bot.h"
#include "server/battle/sim/damage.h"
#include "server/battle/sim/outcome.h"

namespace apsis::server {
namespace {

// Clients glide from one frame's positions to the next.
constexpr int kFrameMs = 50;
// Tested after each frame. The opening tick stands at 50 ms, so at most 179 frames are played
// before the loop ends at 9000.
constexpr int kLongestTurnMs = 9000;
constexpr int kClosingPauseMs = 400;
constexpr int kMourningPauseMs = 900;

constexpr double kPercent = 100;
constexpr double kMostLightness = 0.5;
constexpr double kItemSpeedKept = 0.97;  // In each step.
constexpr double kItemRestingSpeed = 10;
constexpr double kLowestItem = 30;

// Capsules glance off each other; only the one that is moving gives way.
void avoid(Body& body, const Body& other) {
    const Point offset = body.at - other.at;
    if (offset.length() >= 2 * kCapsuleRadius) return;
    const Point normal = directionOf(offset);
    body.at = other.at + normal * (2 * kCapsuleRadius);
    // Only the approaching part of the speed is removed: with normal (0, 1), velocity (3, -4)
    // becomes (3, 0), while (3, 4) is kept.
    body.velocity -= normal * std::min(0.0, dot(body.velocity, normal));
}

}  // namespace

Value Turn::note(Value change) {
    // The returned Value refers to the record in the list, so fields set on it later still reach
    // the clients.
    changes_.push(change);
    return change;
}

Value Turn::noteEffect(const std::string& id, std::string_view effect) {
    return note(Value::record({{"id", id}, {"eff", effect}}));
}

Value Turn::noteEffect(const Fighter& fighter, std::string_view effect) {
    const Value change = noteEffect(fighter.id, effect);
    change.set("abils_obj", fighter.abilities());
    return change;
}

TurnReport Turn::play() {
    // Comes first because shown_ and all later changes go by the fighter's id.
    handOverToBots();
    const bool ground_has_changed = battle.field.terrain.dropBroken();
    for (const Item& item : battle.items) shown_[item.id] = item.body.at;
    for (Fighter& fighter : battle.fighters) {
        shown_[fighter.id] = fighter.body.at;
        if (!fighter.isFighting() || fighter.surrenders) continue;
        // Bots choose before any move is carried out; a move that is already set stands.
        if (fighter.pilot && !fighter.move) fighter.move = chooseMove(battle, fighter);
        // moveCapsule skips resting bodies, so a capsule whose supporting block has just gone
        // needs this push to start falling.
        if (ground_has_changed) fighter.body.push({});
    }
    for (Fighter& fighter : battle.fighters) carryOutMove(fighter);

    markFrame();
    for (const auto& [id, effect] : openings_) noteEffect(id, effect);
    dismissSurrendered(*this);
    startBoosts(*this);
    do {
        playFrame();
    } while (isAnythingMoving() && now_ms_ < kLongestTurnMs);
    // Flying bullets keep the loop going, so some are left here only when the time limit ended it.
    bullets.expireAll();

    wearDown(*this);
    ageBoosts(*this);
    for (Fighter& fighter : battle.fighters) fighter.advanceReloading();
    pause(kClosingPauseMs);
    // settleLosses must stand on the left of the test, since it has to run in every turn. The
    // extra pause is for a loss that does not end the battle.
    if (settleLosses(*this) && !battle.isOver()) pause(kMourningPauseMs);

    // Raised only after settleLosses, which compares attack turns with the turn just played; the
    // closing record carries the new number.
    ++battle.turn;
    note(Value::record({{"simres", 1}, {"turn", battle.turn}, {"dead_players_all", loserIds(battle)}}));
    return {changes_, now_ms_};
}

void Turn::handOverToBots() {
    for (Fighter& fighter : battle.fighters) {
        if (fighter.pending_id.empty()) continue;
        // Written before the id changes, since clients know the fighter by the old one. The
        // exchange below clears pending_id, so the handover happens once.
        note(Value::record({{"replace_id", fighter.id}, {"replace_with", fighter.pending_id}}));
        fighter.id = std::exchange(fighter.pending_id, {});
    }
}

// A weapon that the client would not have let its player choose is the pistol, which is what the client
// fires without a choice.
void Turn::carryOutMove(Fighter& fighter) {
    // Taken out even when it is then ignored, so that no move carries over into the next turn.
    const std::optional<Move> asked = std::exchange(fighter.move, {});
    if (!asked || asked->weapon.empty() || !fighter.isFighting() || fighter.surrenders) return;

    Move move = asked->limited();
    if (!fighter.canFire(move.weapon)) move.weapon = kPistol;
    Fighter::Magazine& magazine = fighter.magazines.at(move.weapon);
    // With perez at 25, a quarter of the shots cost no round. A count of zero or less is left
    // alone, and no random number is drawn for it.
    if (magazine.left > 0 && !battle.random.chance(fighter.perez / kPercent)) --magazine.left;
    const Weapon& weapon = *findWeapon(move.weapon);
    fighter.fired = move.weapon;
    if (move.weapon == kFortify)
        fighter.fortification = std::min(fighter.fortification + 1, kMaxFortification);
    fighter.rot = move.rot;

    const Value xyr = listOf(fighter.body.at);
    xyr.push(move.rot);
    note(Value::record({{"id", fighter.id},
                        {"phys_weapon", move.weapon},
                        {"xyr", xyr},
                        {"abils_obj", fighter.abilities()}}));

    if (!weapon.movesCapsule()) return bullets.fire(fighter, weapon, move);
    // A jumper's full speed is 200 * 150 / 90, about 333, so the least force of 0.4 gives about
    // 133.
    fighter.body.push(Point::polar(weapon.fullSpeed() * move.force, move.rot));
    openings_.emplace_back(fighter.id, move.weapon == kJumper ? "jumper" : "affin1");
}

void Turn::markFrame() {
    now_ms_ += kFrameMs;
    note(Value::record({{"tick", now_ms_}, {"tick2", now_ms_}}));
}

void Turn::pause(int ms) {
    for (; ms > 0; ms -= kFrameMs) markFrame();
}

void Turn::playFrame() {
    // Bullets advance after capsules and items, so they meet them at this step's positions.
    // Clients get only the positions at the end of the frame.
    for (int step = 0; step < kFrameMs / kStepMs; ++step) {
        for (Fighter& fighter : battle.fighters) moveCapsule(fighter);
        for (Item& item : battle.items) moveItem(item);
        bullets.advance();
        gatherItems();
    }
    for (const Fighter& fighter : battle.fighters) showMove(fighter.id, fighter.body.at);
    for (const Item& item : battle.items) showMove(item.id, item.body.at);
    bullets.show();
    markFrame();
}

bool Turn::isAnythingMoving() const {
    // Fighters who are out do not count: moveCapsule never moves them, so one that was not resting
    // would hold the turn open until the time limit.
    const auto capsule_moves = [](const Fighter& each) { return each.isFighting() && !each.body.resting; };
    const auto item_moves = [](const Item& each) { return !each.body.resting; };
    return bullets.areFlying() || std::ranges::any_of(battle.fighters, capsule_moves) ||
           std::ranges::any_of(battle.items, item_moves);
}

void Turn::moveCapsule(Fighter& fighter) {
    Body& body = fighter.body;
    if (!fighter.isFighting() || body.resting) return;
    for (const Fighter& other : battle.fighters) {
        if (&other != &fighter && other.canBeHit()) avoid(body, other.body);
    }
    // With jnitro at 30 a capsule feels 0.7 of gravity; from 50 upwards it feels half.
    const double weight = 1 - std::min(fighter.jnitro / kPercent, kMostLightness);
    battle.field.advance(body, kGravity * weight + battle.field.currentAt(body.at));
    if (body.hasFallen()) destroy(*this, fighter);
}

void Turn::moveItem(Item& item) {
    Body& body = item.body;
    if (body.resting) return;
    body.velocity = body.velocity * kItemSpeedKept;
    battle.field.advance(body, {});
    body.at.y = std::max(body.at.y, kLowestItem);
    // Rebuilding the body from its position alone drops the remaining speed, so the item no longer
    // counts as moving.
    if (body.velocity.length() < kItemRestingSpeed) body = {.at = body.at, .resting = true};
}

void Turn::gatherItems() {
    for (const Fighter& fighter : battle.fighters) {
        if (!fighter.canBeHit()) continue;
        // The item is erased at once, so when two fighters are in reach, the earlier one in the
        // list gets it.
        std::erase_if(battle.items, [&](const Item& item) {
            if (distance(item.body.at, fighter.body.at) > kContactDistance) return false;
            const Value change = noteEffect(item.id, "gather");
            change.set("gather_bonus_item", item.reference);
            change.set("id_by", fighter.id);
            return true;
        });
    }
}

void Turn::showMove(const std::string& id, Point at) {
    if (std::exchange(shown_[id], at) != at) note(Value::record({{"id", id}, {"xyr", listOf(at)}}));
}

}  // namespace apsis::server

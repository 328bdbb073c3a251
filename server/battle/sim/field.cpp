/*
 * Builds a battlefield from the editor's blocks and moves bodies on it. The constructor lets the
 * modifiers alter a copy of the list, then sorts the blocks by material into solids, decor,
 * currents and places. `advance` takes a body one step: it flies, is pushed out of what it
 * touches, is kept between the field's ends and may come to rest. `settled` repeats that until the
 * body rests, and `Body::push` wakes a resting one.
 */
#include "server/battle/sim/field.h"

#include <algorithm>
#include <stdexcept>

#include "base/number.h"
#include "server/battle/sim/weapons.h"

namespace apsis::server {
namespace {

constexpr double kPercent = 100;
constexpr double kDefaultCurrentPercent = 50;
constexpr double kFullWind = 500;
constexpr double kFullHole = 2400;
constexpr double kHoleReach = 2.5;  // In radii.
constexpr double kWallInset = 60;   // From the ends of the scrolling.

constexpr int kContactPasses = 3;
// About 53 degrees from level; anything steeper gives no footing.
constexpr double kSteepestFooting = 0.6;  // The least y of a surface's normal.
constexpr double kSlideKept = 0.96;
constexpr double kLeastBounceSpeed = 70;
constexpr double kStillDistance = 0.15;
// At 10 ms a step, this is 0.15 s of stillness.
constexpr int kStillStepsToRest = 15;
constexpr int kLongestFallSteps = 600;

Point placeOf(const Value& block) {
    return {block["x"].numberOr(0), block["y"].numberOr(0)};
}

// A modifier acts on what lies within its radius: "modif_hide" leaves all of it out in `frc` percent of the
// battles, and "modif_shift" moves it along its angle, either way, by up to `frc` percent of that radius.
void applyModifier(const Value& modifier, Value::List& blocks, Random& random) {
    const double radius = modifier["rad"].numberOr(0);
    const double share = modifier["frc"].numberOr(0) / kPercent;
    const auto is_covered = [&](const Value& block) {
        return distance(placeOf(block), placeOf(modifier)) <= radius;
    };
    if (modifier["mat"].text() == "modif_hide") {
        // One draw for the whole modifier, so the blocks it covers go or stay together.
        if (random.chance(share)) std::erase_if(blocks, is_covered);
        return;
    }
    // One shift for all covered blocks, which keeps their arrangement. A radius of 200 with a
    // `frc` of 50 moves them by up to 100 either way.
    const Point shift = Point::polar(random.between(-share, share) * radius, modifier["ang"].numberOr(0));
    for (const Value& block : blocks) {
        if (!is_covered(block)) continue;
        const Point place = placeOf(block) + shift;
        block.set("x", std::round(place.x));
        block.set("y", std::round(place.y));
    }
}

// Works on a deep copy, because shifting writes into the blocks and the editor's list must stay as
// it is. Modifiers act in list order, each on the blocks as the earlier ones left them.
Value::List varied(const Value& editor_blocks, Random& random) {
    const auto is_modifier = [](const Value& block) { return block["mat"].text().starts_with("modif_"); };
    Value::List blocks = editor_blocks.deepCopy().items();
    std::erase_if(blocks, is_modifier);
    for (const Value& block : editor_blocks.items()) {
        if (is_modifier(block)) applyModifier(block, blocks, random);
    }
    return blocks;
}

std::optional<Current::Kind> currentKindOf(std::string_view material) {
    if (material == "wind_block") return Current::kWind;
    if (material == "windbh_block") return Current::kBlackHole;
    if (material == "windwh_block") return Current::kWhiteHole;
    return std::nullopt;
}

// The editor's marks of the places that capsules and items take.
struct PlaceMarker {
    std::string_view material;
    std::vector<Point> Field::* places;
};
// The constructor both fills and sorts the lists through this table.
constexpr PlaceMarker kPlaceMarkers[] = {
    {"capsule", &Field::spawns},
    {"bonus_homb_item", &Field::crystal_places},
    {"bonus_tbns_item", &Field::bonus_places},
};

// Moves the body out along the normal until it just touches: at a gap of 15 it shifts by 2. A body
// already moving away keeps its velocity.
void collide(Body& body, const Terrain::Contact& contact) {
    const auto [gap, normal] = contact.gap;
    const Material& material = *contact.block->material;
    body.at += normal * (kCapsuleRadius - gap);
    const double approach = -dot(body.velocity, normal);
    if (approach <= 0) return;

    // Takes away the speed into the surface and, above `kLeastBounceSpeed`, turns part of it back:
    // an approach of 100 with a bounce of 0.5 adds 150, which leaves 50 outwards.
    body.velocity += normal * (approach * (1 + (approach > kLeastBounceSpeed ? material.bounce : 0)));
    if (normal.y < kSteepestFooting) return;
    // On firm footing the body rests, and `Field::advance` then clears whatever velocity is left.
    // Slippery footing only takes 4 percent of it at each contact.
    body.resting = !material.slippery;
    body.velocity = body.velocity * kSlideKept;
}

}  // namespace

// Wind blows evenly within a square that reaches `radius` to each side. A hole's force fades
// evenly from the centre to 2.5 radii: with a radius of 40 and a strength of 0.5, a point 50 away
// gets 2400 * 0.5 * 0.5 = 600, inwards for a black hole and outwards for a white one.
Point Current::accelerationAt(Point point) const {
    const Point offset = point - centre;
    if (kind == kWind) {
        const bool is_inside = std::abs(offset.x) <= radius && std::abs(offset.y) <= radius;
        return is_inside ? Point::polar(strength * kFullWind, angle) : Point();
    }
    const double nearness = std::max(0.0, 1 - offset.length() / (kHoleReach * radius));
    return directionOf(offset) * (nearness * strength * (kind == kBlackHole ? -kFullHole : kFullHole));
}

// Also forgets the stillness counted so far, which could otherwise put the body back to rest too
// soon.
void Body::push(Point speed) {
    velocity += speed;
    resting = false;
    still_steps = 0;
}

Field::Field(const Value& editor_blocks, Random& random) {
    std::vector<Block> solids;
    std::vector<double> ends;
    for (const Value& block : varied(editor_blocks, random)) {
        const std::string name = block["mat"].text();
        const Point place = placeOf(block);
        const double radius = block["rad"].numberOr(0);
        const double angle = block["ang"].numberOr(0);
        // Turned into text first, so that the solid and the definition's entry carry the same id.
        block.set("id", block["id"].toText());

        if (const Material* material = findMaterial(name)) {
            solids.push_back({block["id"].text(), material, place, radius, angle});
            field_obj.push(Value::list({"block", block}));
        } else if (name.starts_with("dc_")) {
            decor_obj.push(Value::list({"block", block}));
            if (name == "dc_fieldend") ends.push_back(place.x);
        } else if (const auto kind = currentKindOf(name); kind && radius > 0) {
            // Currents without a radius have been ruled out, since a hole divides by it.
            const double strength = block["frc"].numberOr(kDefaultCurrentPercent) / kPercent;
            currents.push_back({*kind, place, radius, angle, strength});
        } else if (const auto marker = std::ranges::find(kPlaceMarkers, name, &PlaceMarker::material);
                   marker != std::end(kPlaceMarkers)) {
            (this->*marker->places).push_back(place);
        }
    }
    // Must come before the bounds below, which take the first, last, least and greatest of these
    // lists and need an entry in each.
    if (spawns.empty() || ends.empty()) throw std::runtime_error("a battlefield lacks capsules or ends");

    for (const PlaceMarker& marker : kPlaceMarkers)
        std::ranges::stable_sort(this->*marker.places, {}, &Point::x);
    terrain = Terrain(std::move(solids));
    // The bounds widen to take in the outermost spawns. Ends at 0 and 2000 with spawns at 40 and
    // 1500 give 40 and 1940.
    left = std::min(std::ranges::min(ends) + kWallInset, spawns.front().x);
    right = std::max(std::ranges::max(ends) - kWallInset, spawns.back().x);
}

Point Field::currentAt(Point point) const {
    Point sum;
    for (const Current& current : currents) sum += current.accelerationAt(point);
    return sum;
}

void Field::advance(Body& body, Point acceleration) const {
    const Point before = body.at;
    body.at += (body.velocity + acceleration * (kStepSeconds / 2)) * kStepSeconds;
    body.velocity += acceleration * kStepSeconds;

    bool touches = false;
    // Pushing a body out of one block may press it into another, hence several passes.
    for (int pass = 0; pass < kContactPasses; ++pass) {
        const auto contact = terrain.contact(body.at, kCapsuleRadius);
        if (!contact) break;
        touches = true;
        collide(body, *contact);
    }
    // The ends act as walls: they stop motion sideways but not a fall.
    if (body.at.x < left || body.at.x > right) {
        body.at.x = std::clamp(body.at.x, left, right);
        body.velocity.x = 0;
    }

    // On ice or wedged between steep blocks, a body rests once it gets nowhere.
    body.still_steps = touches && distance(before, body.at) < kStillDistance ? body.still_steps + 1 : 0;
    // A body in the pit rests too, which ends the loop in `settled` for it.
    if (body.still_steps >= kStillStepsToRest || body.hasFallen()) body.resting = true;
    if (body.resting) body.velocity = {};
}

// Works on its own copy and looks up the current afresh at each step. A body that finds no rest is
// returned as it is after 600 steps, or 6 s.
Body Field::settled(Body body) const {
    for (int step = 0; step < kLongestFallSteps && !body.resting; ++step) {
        advance(body, kGravity + currentAt(body.at));
    }
    return body;
}

}  // namespace apsis::server

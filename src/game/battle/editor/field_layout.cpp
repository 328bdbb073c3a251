/*
 * Keeps the blocks in one vector whose order is also their stacking: the last is the topmost, and
 * `pick` searches from that end. New and loaded blocks both pass through `add`, which refuses
 * unknown materials, and so `look()` can dereference its result without a test. `save` truncates
 * and reorders the live list, not a copy, so pointers to blocks must be fetched again after it. It
 * does not call `findFlaw`; that check is the caller's to make.
 */
#include "game/battle/editor/field_layout.h"

#include <algorithm>
#include <cmath>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "core/mixins.h"

namespace apsis {
namespace {

constexpr double kLeastSpacing = 5;
constexpr double kPickShare = 0.9;

const BlockLooks& looks() {
    return ConstantsZQ::BFE_BLOCK_UI;
}

// The editor calls the background the layer above the last one of blocks.
bool isPickable(const EditorBlock& block, int active_layer) {
    if (active_layer == looks().max_layer) return block.layer == EditorBlock::kBackground;
    // Blocks with `above_all` can be picked from every block layer, but not while the background
    // is active.
    return block.layer == active_layer || block.look().above_all;
}

// Layer by layer, and then the groups of spawn points and winds, each from left to right.
bool isSavedBefore(const EditorBlock& a, const EditorBlock& b) {
    // The group decides first. Within group 0 the background, at -1, comes before layers 0, 1 and
    // so on; a positive group ignores the layer and goes by x.
    const auto key = [](const EditorBlock& block) {
        const int group = block.look().save_x_sort;
        return std::pair(group, group > 0 ? block.place.x : block.layer);
    };
    return key(a) < key(b);
}

}  // namespace

void EditorBlock::truncate() {
    // The nudge keeps a radius of three decimals, such as 4.35, from losing a thousandth at every save.
    constexpr double kNudge = 1e-6;
    place = {static_cast<double>(toInt(place.x)), static_cast<double>(toInt(place.y)),
             toInt(place.rad * 1000 + kNudge) / 1000.0, place.ang};
}

Value EditorBlock::toValue() const {
    const Value record =
        Value::record({{"id", id}, {"mat", mat}, {"x", place.x}, {"y", place.y}, {"rad", place.rad}});
    const std::pair<const char*, double> optional_members[] = {
        {"ang", place.ang}, {"l", layer}, {"frc", frc.value_or(0)}, {"r_x", r_x}, {"r_y", r_y}};
    // Zeros are left out because `addLoaded` reads a missing number as 0. A strength of 0
    // therefore comes back as none, which is drawn the same way.
    for (const auto& [key, number] : optional_members) {
        if (number != 0) record.set(key, number);
    }
    return record;
}

// The look's radius wins over the physical one. An unknown material gives 0, which `addLoaded`
// relies on, as it asks before `add` has checked the material.
double FieldLayout::defaultRadius(std::string_view mat) {
    const BlockLook* look = looks().find(mat);
    if (look && look->r) return *look->r;
    const BlockPhysics* physics = ConstantsZQ::BFE_BLOCK_PHYS.find(mat);
    return physics ? physics->r : 0;
}

Point FieldLayout::pointS2S(Point point, const BlockLook& look) {
    if (const std::optional<Point>& grid = looks().editor_snap2grid) {
        // With a grid of 20, an x of 47 becomes 2 * 20 = 40. The look's offset is added
        // afterwards, and also when there is no grid.
        point = {toInt(point.x / grid->x) * grid->x, toInt(point.y / grid->y) * grid->y};
    }
    return point + look.editor_snap2grid_offset.value_or(Point());
}

EditorBlock* FieldLayout::getFieldObjectById(std::string_view id, bool move2top) {
    const auto found = std::find_if(field_objects_.begin(), field_objects_.end(),
                                    [id](const EditorBlock& block) { return block.id == id; });
    if (found == field_objects_.end()) return nullptr;
    if (!move2top) return &*found;
    // The blocks above move down by one and keep their order: a, b, c, d with b raised becomes a,
    // c, d, b. Pointers taken earlier may now show a different block.
    std::rotate(found, found + 1, field_objects_.end());
    return &field_objects_.back();
}

EditorBlock* FieldLayout::add(EditorBlock block) {
    const BlockLook* look = looks().find(block.mat);
    if (!look) {
        zunMixins::LOG("blockAddNew fail: wrong mat", block.toValue());
        return nullptr;
    }
    if (look->no_ang) block.place.ang = 0;
    // This must come before the layer test, so that decor is accepted whatever layer it came with.
    if (look->isDecor()) block.layer = EditorBlock::kBackground;
    if (block.layer >= looks().max_layer) {
        zunMixins::LOG("blockAddNew fail: wrong level", block.toValue());
        return nullptr;
    }
    block.place.x = toInt(block.place.x);
    block.place.y = toInt(block.place.y);
    zunMixins::LOG("blockAddNew ", block.toValue());
    return &field_objects_.emplace_back(std::move(block));
}

EditorBlock* FieldLayout::addNew(EditorBlock model) {
    // The counter alone is not enough, since a loaded id may be one that it never counted. After
    // loading "3" and "12" the next id is "13".
    do model.id = std::to_string(++id_gen_);
    while (getFieldObjectById(model.id));
    return add(std::move(model));
}

bool FieldLayout::addLoaded(const Value& element, int active_layer) {
    const std::string id = element["id"].textOr();
    // The first block with an id wins; a later one is refused, and `load` counts it as an error.
    if (id.empty() || getFieldObjectById(id)) return false;
    constexpr double kHighestCountedId = 1e9;
    // Ids from a billion up leave the counter alone, so that it stays well within the range of an
    // int.
    if (const double number = element["id"].numberOr(0); number < kHighestCountedId)
        id_gen_ = std::max(id_gen_, toInt(number));

    const std::string mat = element["mat"].textOr();
    const int layer = element["l"].intOr(0);
    return add({.id = id,
                .mat = mat,
                .place = {element["x"].numberOr(0), element["y"].numberOr(0),
                          element["rad"].numberOr(defaultRadius(mat)), element["ang"].numberOr(0)},
                .layer = layer < 0 ? active_layer : layer,
                .frc = element["frc"].optionalNumber(),
                .r_x = element["r_x"].numberOr(0),
                .r_y = element["r_y"].numberOr(0)});
}

// The id is copied because the view may point into a block of this very list, which `erase_if`
// moves or destroys as it works.
void FieldLayout::remove(std::string_view id) {
    std::erase_if(field_objects_,
                  [id = std::string(id)](const EditorBlock& block) { return block.id == id; });
}

void FieldLayout::clear() {
    field_objects_.clear();
    id_gen_ = 0;
}

// A point inside an obstacle's shape ends the search at once, without a push. Otherwise both count
// as circles: with radii of 30 and 20 and an obstacle at (0, 0), a point at (40, 0) moves out to
// (50, 0). Later obstacles are tested against the moved point, so it may have changed even when
// the result is true.
bool FieldLayout::isAnyoverlapFor(const EditorBlock& block, Point& point) const {
    // Rounding must not make a point that was just pushed out overlap again.
    constexpr double kTolerance = 1e-9;
    bool overlaps = false;
    for (const EditorBlock& obstacle : field_objects_) {
        if (obstacle.id == block.id || obstacle.look().cantoverlap == BlockLook::kNoObstacle) continue;
        if (FieldCoordinates::mathCheckPointInShape(point.x, point.y,
                                                    BlockShape(obstacle.place, obstacle.mat)))
            return true;

        const Point offset = point - obstacle.place.xy();
        const double touching = obstacle.place.rad + block.place.rad;
        if (offset.length() >= touching - kTolerance) continue;
        point = obstacle.place.xy() + Point::polar(touching, offset.angle());
        overlaps = true;
    }
    return overlaps;
}

// The second call runs only if the first found an overlap. In a gap too narrow for the block it
// finds another one, and the result is false with the point left where the last push put it.
bool FieldLayout::pushClear(const EditorBlock& block, Point& point) const {
    // The first test pushes the point out, and the second tries the place that it has found.
    return !isAnyoverlapFor(block, point) || !isAnyoverlapFor(block, point);
}

const EditorBlock* FieldLayout::pick(Point point, int active_layer) const {
    const auto found =
        std::find_if(field_objects_.rbegin(), field_objects_.rend(), [&](const EditorBlock& block) {
            const double radius = block.look().ui_rad > 0 ? block.look().ui_rad : block.place.rad;
            // With a radius of 50, the point must be less than 45 from the centre.
            return distance(point, block.place.xy()) < kPickShare * radius && isPickable(block, active_layer);
        });
    return found == field_objects_.rend() ? nullptr : &*found;
}

std::optional<FieldLayout::Flaw> FieldLayout::findFlaw() const {
    for (std::size_t i = 0; i < field_objects_.size(); ++i) {
        for (std::size_t j = field_objects_.size() - 1; j > i; --j) {
            const Point gap = field_objects_[i].place.xy() - field_objects_[j].place.xy();
            // Both axes must be close: (10, 10) and (14, 13) are a flaw, but (10, 10) and (10, 15)
            // are not. The block named is the one higher in the list.
            if (std::abs(gap.x) < kLeastSpacing && std::abs(gap.y) < kLeastSpacing)
                return TooClose{field_objects_[j].id};
        }
    }
    for (const std::string& mat : ConstantsZQ::BFE_BLOCK_LIST) {
        const auto count = std::count_if(field_objects_.begin(), field_objects_.end(),
                                         [&](const EditorBlock& block) { return block.mat == mat; });
        if (const int need = looks().find(mat)->min_req; count < need)
            return TooFew{mat, static_cast<int>(count), need};
    }
    return std::nullopt;
}

std::string FieldLayout::save() {
    for (EditorBlock& block : field_objects_) block.truncate();
    // The sort is stable, so blocks of one layer keep their stacking in the text and after the
    // next load.
    std::stable_sort(field_objects_.begin(), field_objects_.end(), isSavedBefore);
    const Value elements = Value::list();
    for (const EditorBlock& block : field_objects_) elements.push(block.toValue());
    return replaceAll(toJson(elements), ",{", ",\n{");
}

int FieldLayout::load(std::string_view text, int active_layer) {
    const std::optional<Value> elements = tryParseJson(text);
    if (!elements || !elements->isList()) {
        zunMixins::LOG("fieldLoad error", text);
        return 1;
    }
    // Clearing only after the text has parsed keeps the present field when the text is bad.
    clear();
    int errors = 0;
    for (const Value& element : elements->items()) errors += addLoaded(element, active_layer) ? 0 : 1;
    // A list that leaves the field empty counts as one more error, so an empty list gives 1.
    return errors + (field_objects_.empty() ? 1 : 0);
}

}  // namespace apsis

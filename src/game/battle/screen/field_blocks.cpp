/*
 * Builds the blocks' pictures, keeps their shapes in a spatial index for hit tests, and takes
 * broken blocks off the field. Building runs in two passes: all blocks enter the index first, then
 * the outlined ones get surface and turf, because the choice depends on which neighbours are
 * solid. Blocks marked as broken stay solid and visible until removeBroken runs. The index and the
 * map of blocks must change together, as each block holds the leaf under which its shape is
 * stored.
 */
#include "game/battle/screen/field_blocks.h"

#include <algorithm>
#include <cmath>

#include "anim/basic_anims.h"
#include "anim/filter_outline.h"
#include "base/number.h"
#include "core/array_util.h"
#include "game/battle/block_pictures.h"
#include "game/battle/constants_zq.h"

namespace apsis {
namespace {

constexpr int kOutlineWidth = 2;
// In radii: enough for a square at any angle.
constexpr double kHitBox = 1.4;
// The ground darkens by a step for each block above, down to this depth.
constexpr int kDarkestDepth = 4;
// The tint grows with depth: 0 at the surface, 0.13 one step down, 0.52 at the darkest depth of 4.
constexpr double kDarkeningStep = 0.13;
constexpr Color kDeepTint = 0x3A2490;
// In radii above a block's centre, the first place where a block that lies on it is looked for.
constexpr double kFirstLookAbove = 1.5;

Ref<UISprite> addLayer(UISprite& parent) {
    const Ref<UISprite> layer = UISprite::create();
    parent.addChild(layer);
    return layer;
}

}  // namespace

// The order of creation is the order of drawing: outlined bodies at the bottom, then surfaces,
// turf, and the plain blocks on top. There is one surface sprite for each depth from 0 to
// kDarkestDepth, so five in all.
FieldBlocks::Layer FieldBlocks::makeLayer(UISprite& holder) {
    Layer layer;
    for (int i = 0; i < ConstantsZQ::BFE_BLOCK_UI.max_zorder; ++i) layer.outlined.push_back(addLayer(holder));
    for (int depth = 0; depth <= kDarkestDepth; ++depth) {
        layer.surfaces.push_back(addLayer(holder));
        layer.surfaces.back()->setFilter(
            make<ColorFilter>(ColorMatrix::tint(kDeepTint, depth * kDarkeningStep)));
    }
    layer.turf = addLayer(holder);
    layer.plain = addLayer(holder);
    return layer;
}

UISprite& FieldBlocks::groupOf(Layer& layer, const std::string& material, const BlockLook& look) {
    Ref<UISprite>& group = layer.groups[material];
    if (!group) {
        // Z-orders start at 1 and the list at 0. The filter sits on the group instead of the
        // single block, which is what gives all blocks of the material one common outline.
        group = addLayer(*layer.outlined[look.zorder - 1]);
        group->setFilter(make<FilterOutline>(zunArrayUtil::randomArrayItem(look.tex_ovl),
                                             zunArrayUtil::randomArrayItem(look.tex_obv), kOutlineWidth));
    }
    return *group;
}

void FieldBlocks::build(const std::vector<BlockEntry>& entries) {
    std::vector<Layer> layers;
    for (const Ref<UISprite>& holder : layers_.layered_blmm_fields) layers.push_back(makeLayer(*holder));

    struct Outlined {
        std::string id;
        Block block;
        // Points into the vector of layers, which is complete before the first entry is handled
        // and must not grow afterwards.
        Layer* layer;
    };
    std::vector<Outlined> outlined;
    for (const BlockEntry& entry : entries) {
        const FieldPoint place = FieldCoordinates::pointS2L(entry.place);
        const Ref<UISprite> picture =
            BlockPictures::createBattleBlock(entry.mat, place.ang, place.rad, BlockPictures::Use::kBattle,
                                             entry.stretch)
                .picture;
        if (!picture) continue;
        picture->setPosition(place.xy());

        // A block of radius 10 at (100, 50) gets the box from (86, 36) to (114, 64).
        const double reach = kHitBox * place.rad;
        const Rect box = Rect(place.x, place.y, 0, 0).inflated(reach, reach);
        const Block block = {.picture = picture, .leaf = index_.insert(box, BlockShape(place, entry.mat))};
        // Entered before the layer is checked, so a block on an unknown layer can still be hit,
        // found and removed.
        blocks_[entry.id] = block;

        if (entry.layer < 0 || entry.layer >= std::ssize(layers)) continue;
        Layer& layer = layers[entry.layer];
        const BlockLook& look = *ConstantsZQ::BFE_BLOCK_UI.find(entry.mat);
        (look.isOutlined() ? groupOf(layer, entry.mat, look) : *layer.plain).addChild(picture);
        if (look.isOutlined()) outlined.push_back({entry.id, block, &layer});
    }

    // From the top down, so that each row of the ground overlaps the one above like scales.
    std::stable_sort(outlined.begin(), outlined.end(), [](const Outlined& a, const Outlined& b) {
        return a.block.picture->y() < b.block.picture->y();
    });
    for (Outlined& each : outlined) {
        dress(each.block, *each.layer);
        // The list holds copies, so the companions that dress added must be written back, or
        // removeBroken would leave them on the field.
        blocks_[each.id] = each.block;
    }
}

// There are three cases. A material without turf gets an untinted surface; one with turf under
// open sky gets an untinted surface and the turf; one with turf that is buried gets a surface
// tinted by depth and no turf.
void FieldBlocks::dress(Block& block, Layer& layer) {
    const Ref<UISprite> surface = BlockPictures::createBlockCompanion(*block.picture, "surface");
    const Ref<UISprite> turf = BlockPictures::createBlockCompanion(*block.picture, "turf");
    const FieldPoint& place = shapes().at(block.leaf).xyr;
    const std::optional<double> slope = turf ? tiltOfOpenTop(place) : std::nullopt;
    layer.surfaces[turf && !slope ? depthUnderGround(place) : 0]->addChild(surface);
    block.companions = {surface};
    if (!slope) return;

    // The turf drops the block's mirroring and takes the slope in place of the block's own angle,
    // so it faces the sky however the block is turned.
    turf->setScale(std::abs(turf->scaleX()), std::abs(turf->scaleY()));
    turf->setRotation(*slope);
    layer.turf->addChild(turf);
    block.companions.push_back(turf);
}

// Probes seven points on an arc above the block and averages the directions that are free. If just
// 0.3, 0.6 and 0.9 are open, the tilt is 0.6; if all are, it is 0. The quarter turn is subtracted
// because y grows downwards, so up is at minus 90 degrees.
std::optional<double> FieldBlocks::tiltOfOpenTop(const FieldPoint& place) {
    constexpr double kJustOutside = 1.1;
    double sum = 0;
    int open = 0;
    for (const double tilt : {-0.9, -0.6, -0.3, 0.0, 0.3, 0.6, 0.9}) {
        if (isSolidAt(place.xy() + Point::polar(kJustOutside * place.rad, tilt - kPi / 2))) continue;
        sum += tilt;
        ++open;
    }
    return open > 0 ? std::optional(sum / open) : std::nullopt;
}

// Climbs until it meets a gap. The result lies between 1 and kDarkestDepth, which keeps it a valid
// index into the surfaces.
int FieldBlocks::depthUnderGround(const FieldPoint& place) {
    int depth = 1;
    while (depth < kDarkestDepth && isSolidAt({place.x, place.y - (kFirstLookAbove + depth) * place.rad}))
        ++depth;
    return depth;
}

// The index supplies candidates around the point, then the exact shape decides. Null entries in a
// caller's list are skipped. The search without a list reuses found_, so its contents do not
// survive the next such call.
bool FieldBlocks::isSolidAt(Point point, const Shapes* candidates) {
    if (!candidates) {
        query(Rect(point.x - 1, point.y - 1, 2, 2), found_);
        candidates = &found_;
    }
    return std::any_of(candidates->begin(), candidates->end(), [point](const BlockShape* shape) {
        return shape && FieldCoordinates::mathCheckPointInShape(point.x, point.y, *shape);
    });
}

Ref<UISprite> FieldBlocks::picture(std::string_view id) const {
    const auto found = blocks_.find(id);
    return found == blocks_.end() ? nullptr : found->second.picture;
}

void FieldBlocks::removeBroken() {
    for (const std::string& id : std::exchange(broken_, {})) {
        const auto entry = blocks_.extract(id);
        // An id marked twice, or never built, yields an empty node and is passed over.
        if (!entry) continue;
        const Block& block = entry.mapped();
        for (const Ref<UISprite>& companion : block.companions) {
            layers_.blgbns_field->addChild(companion);
            BasicAnims::unchildByAlpha(companion, 0.2);
        }
        // Moved out of its group first, so that the fading picture no longer belongs to the
        // outlined silhouette.
        layers_.deco1_field->addChild(block.picture);
        BasicAnims::unchildByAlpha(block.picture, 0.3, 0.2);
        // The shape goes at once, while the picture is still fading: hit tests no longer find the
        // block from here on.
        index_.remove(block.leaf);
    }
}

}  // namespace apsis

/*
 * Answers which block a circle touches, how deep and in which direction, without testing every
 * block. The constructor sorts the blocks into vertical strips through index; contact looks only
 * at the strip under the circle's centre and measures each candidate with Block::gapTo. The strips
 * hold positions in blocks_, so they must be rebuilt whenever blocks are removed, as dropBroken
 * does.
 */
#include "server/battle/sim/terrain.h"

#include <algorithm>
#include <numbers>

#include "base/number.h"

namespace apsis::server {
namespace {

using enum Material::Breaks;

constexpr double kColumnWidth = 24;
// Each block is listed this much wider than it is, so contact finds it from the centre's strip
// alone. A circle with a larger radius could miss a block two strips away.
constexpr double kLargestProbe = 24;

constexpr Material kMaterials[] = {
    {.name = "trava1_block"},
    {.name = "trava2_block"},
    {.name = "trava3_block"},
    {.name = "trava4_block"},
    {.name = "trava5_block"},
    {.name = "stone1_block"},
    {.name = "stone2_block"},
    {.name = "stone3_block"},
    {.name = "stone4_block"},
    {.name = "stone5_block"},
    {.name = "metal1_block", .square = true},
    {.name = "metal2_block", .square = true},
    {.name = "metal3_block", .square = true},
    {.name = "metal4_block", .square = true},
    {.name = "ice1_block", .breaks = kByBlast, .slippery = true},
    {.name = "ice2_block", .breaks = kByBlast, .slippery = true, .square = true},
    {.name = "stekl1_block", .breaks = kByAnyHit, .slippery = true},
    {.name = "stekl2_block", .bounce = 0.3, .breaks = kByAnyHit, .slippery = true, .square = true},
    {.name = "puffy_block", .bounce = 0.85, .breaks = kByBlast, .slippery = true},
};

double reachOf(const Block& block) {
    // A square's corner lies half a diagonal from its centre, which bounds it at any angle.
    return block.radius * (block.material->square ? std::numbers::sqrt2 : 1);
}

Block::Gap gapToUprightSquare(Point offset, double half_side) {
    const Point beyond = {std::abs(offset.x) - half_side, std::abs(offset.y) - half_side};
    const Point side = {std::copysign(1.0, offset.x), std::copysign(1.0, offset.y)};
    if (beyond.x > 0 && beyond.y > 0) {
        return {beyond.length(), directionOf({side.x * beyond.x, side.y * beyond.y})};
    }
    // Inside, both figures are negative and the larger belongs to the nearest face: with half side
    // 20, offset (15, -5) gives -5 and -15, hence distance -5 and normal (1, 0).
    return beyond.x > beyond.y ? Block::Gap{beyond.x, {side.x, 0}} : Block::Gap{beyond.y, {0, side.y}};
}

}  // namespace

const Material* findMaterial(std::string_view name) {
    const auto found = std::ranges::find(kMaterials, name, &Material::name);
    return found == std::end(kMaterials) ? nullptr : found;
}

Block::Gap Block::gapTo(Point point) const {
    const Point offset = point - centre;
    if (!material->square) return {offset.length() - radius, directionOf(offset)};
    // The offset is turned into the square's own frame, and the normal is turned back into the
    // field's.
    const Gap upright = gapToUprightSquare(Matrix::rotation(-angle).apply(offset), radius);
    return {upright.distance, Matrix::rotation(angle).apply(upright.normal)};
}

Terrain::Terrain(std::vector<Block> blocks) : blocks_(std::move(blocks)) {
    index();
}

int Terrain::columnOf(double x) const {
    return toInt(std::floor((x - left_) / kColumnWidth));
}

void Terrain::index() {
    columns_.clear();
    for (const Block& block : blocks_)
        left_ = std::min(left_, block.centre.x - reachOf(block) - kLargestProbe);
    for (int number = 0; const Block& block : blocks_) {
        const double reach = reachOf(block) + kLargestProbe;
        const int last = columnOf(block.centre.x + reach);
        if (last >= std::ssize(columns_)) columns_.resize(last + 1);
        // With left_ at 0, a round block of radius 20 at x 100 covers 56 to 144, which is strips 2
        // to 6.
        for (int column = std::max(0, columnOf(block.centre.x - reach)); column <= last; ++column) {
            columns_[column].push_back(number);
        }
        ++number;
    }
}

std::optional<Terrain::Contact> Terrain::contact(Point centre, double radius) const {
    const int column = columnOf(centre.x);
    if (column < 0 || column >= std::ssize(columns_)) return std::nullopt;

    std::optional<Contact> deepest;
    for (const int number : columns_[column]) {
        const Block& block = blocks_[number];
        if (std::abs(centre.y - block.centre.y) > reachOf(block) + radius) continue;
        const Block::Gap gap = block.gapTo(centre);
        // The first hit must be nearer than the radius, later ones deeper than the best so far.
        // With radius 0 only a point inside a block counts. The result points into blocks_, so it
        // must not outlive a change to them.
        if (gap.distance < (deepest ? deepest->gap.distance : radius)) deepest = Contact{&block, gap};
    }
    return deepest;
}

bool Terrain::dropBroken() {
    if (std::erase_if(blocks_, [](const Block& block) { return block.broken; }) == 0) return false;
    index();
    return true;
}

}  // namespace apsis::server

/*
 * Places boxes in a bin by keeping a list of free rectangles that may overlap. An insertion picks
 * the free rectangle with the least area to spare, puts the box at its corner of lowest x and y,
 * and swaps each free rectangle the box cuts into for the strips around it. Pruning then drops
 * what lies inside another entry, so that the list stays short. That list is the only state
 * between calls.
 */
#include "assets/max_rect_packer.h"

#include <cstdint>
#include <limits>

namespace apsis {
namespace {

using Box = MaxRectPacker::Box;

// Strict comparisons: boxes that only share an edge do not overlap, so a free rectangle beside the
// placed box stays whole.
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool liesInside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// The strips keep the full width or height of `free`, so they overlap at the corners. Placing 4x3
// at the origin of a 10x10 box leaves {0, 3, 10, 7} and {4, 0, 6, 10}.
void appendRemains(const Box& free, const Box& placed, std::vector<Box>& pieces) {
    if (placed.y > free.y) pieces.push_back({free.x, free.y, free.width, placed.y - free.y});
    if (placed.bottom() < free.bottom()) {
        pieces.push_back({free.x, placed.bottom(), free.width, free.bottom() - placed.bottom()});
    }
    if (placed.x > free.x) pieces.push_back({free.x, free.y, placed.x - free.x, free.height});
    if (placed.right() < free.right()) {
        pieces.push_back({placed.right(), free.y, free.right() - placed.right(), free.height});
    }
}

}  // namespace

void MaxRectPacker::init(int width, int height) {
    free_.assign(1, Box{0, 0, width, height});
}

std::optional<Box> MaxRectPacker::quickInsert(int width, int height) {
    const Box* fit = bestAreaFit(width, height);
    if (!fit) return std::nullopt;
    // Copies the corner out first: `fit` points into `free_`, which the split rewrites.
    const Box placed{fit->x, fit->y, width, height};
    splitAround(placed);
    prune();
    return placed;
}

const Box* MaxRectPacker::bestAreaFit(int width, int height) const {
    const Box* best = nullptr;
    int64_t least_leftover = std::numeric_limits<int32_t>::max();
    for (const Box& free : free_) {
        if (free.width < width || free.height < height) continue;
        const int64_t leftover = int64_t{free.width} * free.height - int64_t{width} * height;
        // Strictly less, so the first of equal fits wins.
        if (leftover < least_leftover) {
            least_leftover = leftover;
            best = &free;
        }
    }
    return best;
}

void MaxRectPacker::splitAround(const Box& placed) {
    // Collected apart, since growing `free_` inside the loop would invalidate its iterators.
    std::vector<Box> pieces;
    for (const Box& free : free_) {
        if (overlaps(free, placed)) appendRemains(free, placed, pieces);
    }
    std::erase_if(free_, [&placed](const Box& free) { return overlaps(free, placed); });
    free_.insert(free_.end(), pieces.begin(), pieces.end());
}

// Compares each pair once. Of two equal boxes the earlier one goes and the later one stays.
void MaxRectPacker::prune() {
    for (auto earlier = free_.begin(); earlier != free_.end();) {
        auto later = earlier + 1;
        while (later != free_.end() && !liesInside(*earlier, *later)) {
            later = liesInside(*later, *earlier) ? free_.erase(later) : later + 1;
        }
        earlier = later != free_.end() ? free_.erase(earlier) : earlier + 1;
    }
}

}  // namespace apsis

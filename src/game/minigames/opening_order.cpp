/*
 * Builds a random walk over a grid as a list of cells, each with the neighbour it was opened from.
 * `Walk` moves cells from `remaining_` to `opened_`, and one seed, advanced between shuffles,
 * drives its choices. `start` must open the first cell before `step` may run, because a step grows
 * from cells already opened.
 */
#include "game/minigames/opening_order.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/array_util.h"

namespace apsis {
namespace {

class Walk {
public:
    // Bottom row first, left to right, so that without a start cell the front is (0, height - 1).
    Walk(int seed, int width, int height) : seed_(seed) {
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) remaining_.push_back({x, y});
        }
    }

    bool isDone() const { return remaining_.empty(); }
    const std::vector<OpenedCell>& opened() const { return opened_; }

    void start(std::optional<GridPos> from) {
        if (from) {
            remaining_ = zunArrayUtil::randomizeDx(remaining_, seed_);
            const auto wanted = std::find(remaining_.begin(), remaining_.end(), *from);
            // Brings the wanted cell to the front; when it is not found, the front stays whatever
            // the shuffle put there.
            if (wanted != remaining_.end()) std::rotate(remaining_.begin(), wanted, wanted + 1);
            advanceSeed();
        }
        open(remaining_.begin(), std::nullopt);
    }

    // False when no remaining cell touches an opened one.
    bool step() {
        std::vector<OpenedCell> parents = zunArrayUtil::randomizeDx(opened_, seed_);
        // True for seeds 3 and 4 but not 5. A negative seed gives a remainder of 0 or less, so the
        // walk then tries its newest cell first.
        const bool prefers_path = seed_ % 3 < 2;
        if (prefers_path)
            std::iter_swap(parents.begin(), std::find(parents.begin(), parents.end(), opened_.back()));
        advanceSeed();
        for (const OpenedCell& parent : parents) {
            if (openNextTo(parent.pos)) return true;
        }
        return false;
    }

private:
    // Opens the first of the shuffled cells that shares a side with `parent`; diagonal cells do
    // not count.
    bool openNextTo(GridPos parent) {
        advanceSeed();
        remaining_ = zunArrayUtil::randomizeDx(remaining_, seed_);
        advanceSeed();
        const auto next = std::find_if(remaining_.begin(), remaining_.end(), [parent](GridPos cell) {
            return std::abs(cell.x - parent.x) + std::abs(cell.y - parent.y) == 1;
        });
        if (next == remaining_.end()) return false;
        open(next, parent);
        return true;
    }

    void open(std::vector<GridPos>::iterator cell, std::optional<GridPos> parent) {
        // The cell is copied before the erase, which invalidates the iterator.
        opened_.push_back({*cell, parent});
        remaining_.erase(cell);
    }

    void advanceSeed() {
        // Seeds of 0 and below stay as they are.
        if (seed_ > 0) ++seed_;
    }

    int seed_;
    std::vector<GridPos> remaining_;
    std::vector<OpenedCell> opened_;
};

}  // namespace

std::vector<OpenedCell> OpeningOrder::generateOpenessMap(int init_seed, int size_w, int size_h,
                                                         std::optional<GridPos> fromXY) {
    Walk walk(init_seed, size_w, size_h);
    // A size of 0 leaves no cell to start from, so the result is empty.
    if (!walk.isDone()) walk.start(fromXY);
    while (!walk.isDone()) {
        if (!walk.step()) throw std::logic_error("cant build field, seed = " + std::to_string(init_seed));
    }
    return walk.opened();
}

}  // namespace apsis

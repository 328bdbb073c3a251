#include "scene/render/batch_merger.h"

#include <algorithm>

namespace apsis {
namespace {

// The search is quadratic, and a frame with more batches than this has other troubles.
constexpr std::size_t kMostBatches = 400;

Rect boundsOf(std::span<const QuadVertices> quads) {
    float left = quads[0][0].x;
    float top = quads[0][0].y;
    float right = left;
    float bottom = top;
    for (const QuadVertices& quad : quads) {
        for (const Vertex& corner : quad) {
            left = std::min(left, corner.x);
            top = std::min(top, corner.y);
            right = std::max(right, corner.x);
            bottom = std::max(bottom, corner.y);
        }
    }
    return Rect::fromEdges(left, top, right, bottom);
}

}  // namespace

void BatchMerger::merge(Layer& layer) {
    if (layer.batches.size() < 3 || layer.batches.size() > kMostBatches) return;
    runs_.clear();
    groups_.clear();
    for (const Batch& batch : layer.batches) {
        const Rect bounds = boundsOf(std::span(layer.quads).subspan(batch.first_quad, batch.quad_count));
        runs_.push_back({batch, bounds, groupFor(batch, bounds)});
        groups_[runs_.back().group].quad_count += batch.quad_count;
    }
    if (groups_.size() == runs_.size()) return;

    int next_quad = 0;
    for (Batch& group : groups_) {
        group.first_quad = next_quad;
        next_quad += std::exchange(group.quad_count, 0);
    }
    quads_.resize(layer.quads.size());
    for (Run& run : runs_) {
        Batch& group = groups_[run.group];
        run.first_merged = group.first_quad + group.quad_count;
        std::copy_n(layer.quads.begin() + run.batch.first_quad, run.batch.quad_count,
                    quads_.begin() + run.first_merged);
        group.quad_count += run.batch.quad_count;
    }
    layer.quads.assign(quads_.begin(), quads_.end());
    layer.batches.assign(groups_.begin(), groups_.end());
    // Each cover goes where its quad does.
    for (OpaqueArea& cover : layer.covers) {
        const auto run =
            std::prev(std::upper_bound(runs_.begin(), runs_.end(), cover.quad, [](int quad, const Run& each) {
                return quad < each.batch.first_quad;
            }));
        cover.quad = run->first_merged + cover.quad - run->batch.first_quad;
    }
    // Damage finds the covers drawn after a quad by this order, which the new order of the quads may have
    // changed: out of it, a plate drawn beneath a moving text would hide the text's own change.
    std::stable_sort(
        layer.covers.begin(), layer.covers.end(),
        [](const OpaqueArea& first, const OpaqueArea& second) { return first.quad < second.quad; });
}

// The earliest group of the batch's material that is not drawn before anything the batch lies on.
int BatchMerger::groupFor(const Batch& batch, const Rect& bounds) {
    int group = 0;
    for (const Run& earlier : runs_) {
        if (earlier.group > group && earlier.bounds.intersects(bounds)) group = earlier.group;
    }
    while (group < std::ssize(groups_) && groups_[group].material != batch.material) ++group;
    if (group == std::ssize(groups_)) groups_.push_back({batch.material});
    return group;
}

}  // namespace apsis

// The walk over the graph.
#include "scene/render/painter.h"

#include <algorithm>

#include "base/number.h"
#include "scene/node.h"

namespace apsis {
namespace {

// Rounds outwards, so a partly covered pixel counts as whole: edges at 2.3 and 7.1 become 2 and 8.
// Whole edges also let a layer at resolution 1 line up with the pixels it is drawn back onto.
Rect wholePixelsAround(const Rect& rect) {
    return Rect::fromEdges(std::floor(rect.left()), std::floor(rect.top()), std::ceil(rect.right()),
                           std::ceil(rect.bottom()));
}

// Edges included, as a quad may end on them.
bool reaches(const Rect& area, const Vertex& corner) {
    return corner.x >= area.left() && corner.x <= area.right() && corner.y >= area.top() &&
           corner.y <= area.bottom();
}

}  // namespace

void Painter::beginFrame(int width, int height, const Rect& viewport, const Rect& stage_area, bool again) {
    frame_.reset(width, height);
    planes_.clear();
    covers_.clear();
    again_ = again;
    // A repeated frame leaves both lists alone, so keepScaled() finds the same earlier pictures
    // and the same frame counts.
    if (!again) {
        std::swap(scaled_before_, scaled_now_);
        scaled_now_.clear();
    }
    root_ = {.to_pixels = {viewport.width / stage_area.width, 0, 0, viewport.height / stage_area.height,
                           viewport.x, viewport.y},
             .clip = viewport,
             .layer = &frame_.screen()};
    frame_.screen().pixels_per_unit = root_.to_pixels.a;
}

const Frame& Painter::endFrame() {
    // Covers name quads by their index in drawing order, so they are used up before the merger
    // gets the layer.
    dropHiddenQuads(frame_.screen());
    for (Layer* layer : frame_.filtered()) dropHiddenQuads(*layer);
    merger_.merge(frame_.screen());
    for (Layer* layer : frame_.filtered()) merger_.merge(*layer);
    return frame_;
}

// Leaves out every quad that an opaque quad drawn later wholly covers. Such a quad changes no pixel, so
// what moves beneath an opaque panel damages nothing either.
void Painter::dropHiddenQuads(Layer& layer) {
    hiding_.clear();
    for (const Cover& cover : covers_) {
        if (cover.layer != &layer) continue;
        // A layer covered whole by opaque pixels would show nothing of a clear.
        if (cover.pixels.contains(Rect(0, 0, layer.width, layer.height))) layer.needs_clearing = false;
        // Such as the backdrop, which hides nothing.
        if (cover.first_quad > 0) hiding_.push_back(cover);
    }
    if (hiding_.empty()) return;
    // What the covers from each on reach together, which most quads lie outside of.
    fillReachesFromEach(std::span<const Cover>(hiding_), reach_);

    // Covers come in the order drawn; those from `later` on are drawn after the quad at hand. The layer
    // keeps those whose own quads stay, for what changes beneath them; one that is left out lies under
    // another.
    std::size_t later = 0;
    int kept = 0;
    std::size_t kept_batches = 0;
    for (std::size_t b = 0; b < layer.batches.size(); ++b) {
        const Batch batch = layer.batches[b];
        const int first_kept = kept;
        // A cover with first_quad 5 is tested against quads 0 to 4; at quad 5 `later` moves past
        // it, so a quad is never hidden by its own cover.
        for (int i = batch.first_quad; i < batch.first_quad + batch.quad_count; ++i) {
            const std::size_t own = later;
            while (later < hiding_.size() && hiding_[later].first_quad <= i) ++later;
            const QuadVertices& quad = layer.quads[i];
            // One corner outside the joint reach rules a quad out cheaply. Otherwise a single
            // cover must contain it whole; two that hide it only between them do not count.
            const bool hidden =
                later < hiding_.size() && reaches(reach_[later], quad[0]) &&
                std::any_of(
                    hiding_.begin() + static_cast<std::ptrdiff_t>(later), hiding_.end(),
                    [pixels = pixelsOf(quad)](const Cover& cover) { return cover.pixels.contains(pixels); });
            if (hidden) continue;
            // Stored under the index after compaction: with quads 0 and 1 dropped, a cover at quad
            // 2 is stored with 0.
            for (std::size_t c = own; c < later; ++c) {
                if (hiding_[c].first_quad == i) layer.covers.push_back({hiding_[c].pixels, kept});
            }
            // `kept` never exceeds `i`, so moving quads down in place overwrites none still to be
            // read.
            if (kept != i) layer.quads[kept] = quad;
            ++kept;
        }
        if (kept == first_kept) continue;
        // When everything between two batches of one material is dropped, the two become
        // neighbours and are joined.
        if (kept_batches > 0 && layer.batches[kept_batches - 1].material == batch.material) {
            layer.batches[kept_batches - 1].quad_count += kept - first_kept;
        } else {
            layer.batches[kept_batches++] = {batch.material, first_kept, kept - first_kept};
        }
    }
    layer.batches.resize(kept_batches);
    layer.quads.resize(kept);
}

void Painter::visit(Node& node, const State& inherited) {
    // Returning here skips the children too, since only paintContent() visits them.
    if (!node.visible_ || node.alpha_ == 0 || node.disposed_) return;
    node.ensureValid();

    State state = inherited;
    state.to_pixels = onPlacementGrid(node.transform().then(inherited.to_pixels));
    state.alpha *= node.alpha_;
    if (node.blend_mode_ != BlendMode::Inherit) state.blend = node.blend_mode_;
    // The mask is in the node's own space, so it follows the transform; coming before the filter,
    // it cuts the filtered result.
    if (node.mask_) {
        applyMask(*node.mask_, state);
        if (state.clip.empty()) return;
    }
    if (node.filter_) return paintFiltered(node, state);
    paintContent(node, state);
}

void Painter::applyMask(const Rect& mask, State& state) {
    const bool shows_nothing = mask.empty() || state.to_pixels.determinant() == 0;
    state.clip = shows_nothing ? Rect() : state.clip.intersection(state.to_pixels.apply(mask));
    // For a turned mask the clip is only its bounding box, and the side planes make the exact cut.
    if (shows_nothing || state.to_pixels.isUpright()) return;
    // `planes_` works as a stack: this drops what an earlier sibling's subtree left and keeps the
    // ancestors' sides below end_plane.
    planes_.resize(state.end_plane);
    for (const HalfPlane& side : sidesOf(mask, state.to_pixels)) planes_.push_back(side);
    state.end_plane = static_cast<int>(planes_.size());
}

void Painter::paintContent(Node& node, const State& state) {
    // Visiting children repoints `state_`, so it is set just before the node's own paint(), which
    // comes first and so lies beneath them.
    state_ = &state;
    node.paint(*this);
    for (std::size_t i = 0; i < node.children_.size(); ++i) visit(*node.children_[i], state);
}

void Painter::paintFiltered(Node& node, State& state) {
    const ColorMatrix* own = node.filter_->colorMatrix();
    // An identity matrix is skipped, as carrying one would keep settleBlending() from turning Add
    // into Normal.
    if (own && *own != ColorMatrix()) {
        const bool inherits = state.color_matrix != kNoIndex;
        state.color_matrix =
            frame_.addColorMatrix(inherits ? own->then(frame_.colorMatrix(state.color_matrix)) : *own);
    }
    passes_.clear();
    node.filter_->addPasses(passes_);
    // A filter that only changes colours needs no layer.
    if (passes_.empty()) return paintContent(node, state);
    paintThroughLayer(node, state);
}

void Painter::paintThroughLayer(Node& node, const State& state) {
    const double reach = node.filter_->padding() * state.layer->pixels_per_unit;
    const Rect bounds = node.boundsUnder(state.to_pixels);
    // The clip grows by the reach as well, because content just outside it can spread into view.
    const Rect area =
        wholePixelsAround(bounds.inflated(reach, reach).intersection(state.clip.inflated(reach, reach)));
    if (bounds.empty() || !area.intersects(state.clip)) return;

    const double resolution = node.filter_->resolution();
    const int index = frame_.addLayer(toInt(std::ceil(area.width * resolution)),
                                      toInt(std::ceil(area.height * resolution)));
    // Nested filters add layers while this one is still being painted, so Frame must keep a
    // layer's address stable.
    Layer& layer = frame_.layer(index);
    const Matrix to_layer =
        Matrix::translation(-area.x, -area.y).then(Matrix::scaling(resolution, resolution));
    const Rect whole_layer(0, 0, layer.width, layer.height);
    // Taken before the content is painted, since a nested filter clears `passes_`.
    layer.passes.swap(passes_);
    layer.node_bounds = to_layer.apply(bounds);
    layer.pixels_per_unit = state.layer->pixels_per_unit * resolution;
    // Alpha, blending and colour matrix start afresh here and apply once, when the layer is drawn
    // back; an alpha of 0.5 applied in both places would give 0.25. The empty plane range starts
    // at end_plane, so masks inside append after the outer sides, which that last step still
    // needs.
    paintContent(node, {.to_pixels = state.to_pixels.then(to_layer),
                        .clip = whole_layer,
                        .layer = &layer,
                        .first_plane = state.end_plane,
                        .end_plane = state.end_plane});

    // The content left `state_` on the inner state; the finished layer belongs in the outer one.
    state_ = &state;
    addShape({.rect = whole_layer, .coordinates = {0, 0, 1, 1}, .tint = kWhite, .alpha = 1, .opaque = false},
             to_layer.inverted(), {.layer = index, .smoothing = resolution != 1});
}

}  // namespace apsis

#include "scene/render/filtered_layers.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "scene/render/fingerprint.h"
#include "scene/scene.h"

namespace apsis {
namespace {

// A filtered layer's rows are in its own order.
void setLayerScissor(const Rect& area) {
    glScissor(toInt(area.x), toInt(area.y), toInt(area.width), toInt(area.height));
}

Rect wholePixelsAround(const Rect& rect) {
    return Rect::fromEdges(std::floor(rect.left()), std::floor(rect.top()), std::ceil(rect.right()),
                           std::ceil(rect.bottom()));
}

// How far a pass looks, in a layer's pixels: its reach, and the neighbour that smoothing takes in.
int reachInPixels(const FilterPass& pass, const Layer& layer) {
    return toInt(std::ceil(pass.reach * layer.pixels_per_unit)) + 1;
}

// Where a part of a layer's picture lands, through an upright quad that draws it: the quad's corners are an
// affine map of their coordinates. With a pixel more around it, which smoothing takes in.
Rect placedThrough(const QuadVertices& quad, const Rect& part, int width, int height) {
    const Rect box = pixelsOf(quad);
    const Vertex& first = quad[0];
    const Vertex& across = quad[2];
    if (first.u == across.u || first.v == across.v) return box;
    const auto x = [&](double u) {
        return first.x + (u - first.u) * (across.x - first.x) / (across.u - first.u);
    };
    const auto y = [&](double v) {
        return first.y + (v - first.v) * (across.y - first.y) / (across.v - first.v);
    };
    const Rect grown = part.inflated(1, 1);
    const double left = x(grown.left() / width), right = x(grown.right() / width);
    const double top = y(grown.top() / height), bottom = y(grown.bottom() / height);
    return wholePixelsAround(Rect::fromEdges(std::min(left, right), std::min(top, bottom),
                                             std::max(left, right), std::max(top, bottom)))
        .intersection(box);
}

}  // namespace

FilteredLayers::FilteredLayers(GlContext& context, QuadDrawer& drawer) : context_(context), drawer_(drawer) {}

void FilteredLayers::draw(const Frame& frame, bool everything, RenderStats& stats) {
    const int layer_count = static_cast<int>(frame.filtered().size());
    results_.assign(layer_count, {});
    for (Target& target : targets_) target.in_use = target.wanted = false;
    markShownLayers(frame.screen(), frame);

    // Inner layers come last. Every kept result is claimed before any target is drawn over, and then each
    // kept picture that a changed layer can be drawn over in part. A whole redraw draws no layer in part, nor
    // takes a picture that was.
    for (int i = layer_count - 1; i >= 0; --i) {
        results_[i].fingerprint = fingerprintOf(*frame.filtered()[i], frame);
        if (results_[i].shown) reuseLayer(i, everything);
    }
    for (int i = layer_count - 1; i >= 0 && !everything; --i) {
        if (results_[i].shown && !results_[i].picture) claimForPart(i, frame);
    }
    for (int i = layer_count - 1; i >= 0; --i) {
        if (!results_[i].shown || results_[i].picture) continue;
        if (results_[i].in_part) {
            drawLayerInPart(i, frame);
            if (!results_[i].changed.empty()) ++stats.layers_drawn;
        } else if (!reuseLayer(i, everything)) {
            drawLayer(i, frame);
            ++stats.layers_drawn;
        }
    }

    std::erase_if(targets_, [](const Target& target) { return !target.wanted; });
}

GlTexture& FilteredLayers::pictureOf(int layer) {
    return *results_[layer].picture;
}

std::uint64_t FilteredLayers::lookOf(const Material& material, const Frame& frame, bool by_contents) const {
    Fingerprint print;
    print.add(material.blend, material.smoothing, material.page != nullptr, material.layer != kNoIndex);
    if (material.page) print.add(material.page->id);
    if (material.layer != kNoIndex) {
        const LayerResult& result = results_[material.layer];
        print.add(by_contents ? result.fingerprint : result.look);
    }
    if (material.color_matrix != kNoIndex) print.add(frame.colorMatrix(material.color_matrix));
    return print.value();
}

void FilteredLayers::markShownLayers(const Layer& layer, const Frame& frame) {
    for (const Batch& batch : layer.batches) {
        if (batch.material.layer == kNoIndex) continue;
        results_[batch.material.layer].shown = true;
        markShownLayers(*frame.filtered()[batch.material.layer], frame);
    }
}

std::uint64_t FilteredLayers::wholeOf(const Layer& layer) const {
    Fingerprint print;
    print.add(layer.width, layer.height, layer.node_bounds, layer.pixels_per_unit);
    for (const FilterPass& pass : layer.passes) {
        print.add(pass.program, pass.parameters);
        if (pass.map) {
            const Texture& map = *pass.map;
            print.add(map.page().id, map.coordinates(), map.content(), map.width(), map.height());
        }
    }
    return print.value();
}

std::uint64_t FilteredLayers::fingerprintOf(const Layer& layer, const Frame& frame) const {
    Fingerprint print;
    print.add(wholeOf(layer));
    print.addBytes(std::as_bytes(std::span(layer.quads)));
    for (const auto& [material, first_quad, quad_count] : layer.batches)
        print.add(quad_count, lookOf(material, frame, true));
    return print.value();
}

bool FilteredLayers::reuseLayer(int index, bool everything) {
    for (Target& target : targets_) {
        if (target.fingerprint != results_[index].fingerprint || (everything && target.drawn_in_part))
            continue;
        target.in_use = target.wanted = true;
        results_[index].picture = target.picture.get();
        results_[index].look = target.look;
        return true;
    }
    return false;
}

// Claims the kept picture of a layer of the same size, place and filter, to be drawn over where it changed,
// when each pass looks only so far.
void FilteredLayers::claimForPart(int index, const Frame& frame) {
    const Layer& layer = *frame.filtered()[index];
    if (std::any_of(layer.passes.begin(), layer.passes.end(),
                    [](const FilterPass& pass) { return !std::isfinite(pass.reach); }))
        return;
    const std::uint64_t whole = wholeOf(layer);
    for (Target& target : targets_) {
        if (target.wanted || target.fingerprint == 0 || target.whole != whole) continue;
        target.in_use = target.wanted = true;
        results_[index].in_part = target.picture.get();
        return;
    }
}

void FilteredLayers::drawLayer(int index, const Frame& frame) {
    const Layer& layer = *frame.filtered()[index];
    const Ref<GlTarget> original = acquireTarget(layer.width, layer.height);
    clearTarget(kBlack, 0);
    drawer_.draw(layer, frame, false, *this);

    Ref<GlTarget> source = original;
    for (const FilterPass& pass : layer.passes) {
        const Ref<GlTarget> result = acquireTarget(layer.width, layer.height);
        runPass(layer, pass, *source, *original);
        if (source != original) targetOf(*source).in_use = false;
        source = result;
    }
    // Without passes the picture drawn is the result, which no later layer of this frame may draw over.
    if (source != original) targetOf(*original).in_use = false;
    Target& result = targetOf(*source);
    result.fingerprint = results_[index].fingerprint;
    result.whole = wholeOf(layer);
    result.look = ++last_look_;
    result.drawn_in_part = drawsPictureDrawnInPart(layer);
    // What it drew, for the next change to be found against.
    result.drawn.forget();
    result.drawn.update(layer, result.whole,
                        [&](const Material& material) { return lookOf(material, frame); });
    results_[index].picture = source.get();
    results_[index].look = result.look;
}

// The layer's own damage is grown by the passes' reach into the parts that may filter differently, and each
// pass is run over its part grown by the reach of the passes after it, the first over freshly drawn quads.
// Where the parts would cost as much as the whole, the whole is drawn, into the same picture.
void FilteredLayers::drawLayerInPart(int index, const Frame& frame) {
    const Layer& layer = *frame.filtered()[index];
    LayerResult& result = results_[index];
    GlTarget& kept = *result.in_part;
    changesWithin(layer, frame, changes_within_);
    const std::vector<Rect>& damaged = targetOf(kept).drawn.update(
        layer, targetOf(kept).whole, [&](const Material& material) { return lookOf(material, frame); },
        changes_within_);
    result.picture = &kept;
    result.look = targetOf(kept).look;
    targetOf(kept).fingerprint = result.fingerprint;
    if (damaged.empty()) return;

    int reach = 0;
    for (const FilterPass& pass : layer.passes) reach += reachInPixels(pass, layer);
    const Rect whole_layer(0, 0, layer.width, layer.height);
    std::vector<Rect>& parts = result.changed;
    for (const Rect& area : damaged)
        parts.push_back(uniteWithMeeting(area.inflated(reach, reach).intersection(whole_layer), parts));
    double drawn_pixels = 0;
    for (const Rect& part : parts) {
        const Rect drawn = part.inflated(reach, reach).intersection(whole_layer);
        drawn_pixels += drawn.width * drawn.height;
    }
    if (drawn_pixels >= whole_layer.width * whole_layer.height) parts.assign(1, whole_layer);
    targetOf(kept).drawn_in_part = parts.front() != whole_layer || drawsPictureDrawnInPart(layer);

    // What each pass must leave right, from the last back to the quads.
    const int pass_count = static_cast<int>(layer.passes.size());
    const auto needed = [&](const Rect& part, int pass) {
        int grown = 0;
        for (int later = pass; later < pass_count; ++later)
            grown += reachInPixels(layer.passes[later], layer);
        return part.inflated(grown, grown).intersection(whole_layer);
    };
    // Without passes, what the quads draw is the picture: they are drawn again over the kept one.
    const Ref<GlTarget> original = pass_count > 0 ? acquireTarget(layer.width, layer.height) : nullptr;
    if (!original) kept.beginDrawing();
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& part : parts) {
        const Rect area = needed(part, 0);
        setLayerScissor(area);
        if (!layer.hides(-1, area)) clearTarget(kBlack, 0);
        drawer_.drawWithin(layer, frame, area, false, *this);
    }
    if (!original) return glDisable(GL_SCISSOR_TEST);
    GlTarget* source = original.get();
    for (int pass = 0; pass < pass_count; ++pass) {
        GlTarget* into = &kept;
        if (pass + 1 < pass_count) {
            into = acquireTarget(layer.width, layer.height).get();
        } else {
            kept.beginDrawing();
        }
        for (const Rect& part : parts) {
            setLayerScissor(needed(part, pass + 1));
            runPass(layer, layer.passes[pass], *source, *original);
        }
        if (source != original.get()) targetOf(*source).in_use = false;
        source = into;
    }
    glDisable(GL_SCISSOR_TEST);
    targetOf(*original).in_use = false;
}

// A picture drawn whole from one that was drawn in part owes its pixels to that partial drawing as well.
bool FilteredLayers::drawsPictureDrawnInPart(const Layer& layer) {
    return std::any_of(layer.batches.begin(), layer.batches.end(), [&](const Batch& batch) {
        return batch.material.layer != kNoIndex &&
               targetOf(*results_[batch.material.layer].picture).drawn_in_part;
    });
}

// The parts of the layers that `layer` draws that were drawn in part, where they land on it.
void FilteredLayers::changesWithin(const Layer& layer, const Frame& frame, std::vector<Rect>& areas) const {
    areas.clear();
    for (const auto& [material, first_quad, quad_count] : layer.batches) {
        if (material.layer == kNoIndex) continue;
        const LayerResult& inner = results_[material.layer];
        const Layer& drawn = *frame.filtered()[material.layer];
        for (int i = first_quad; i < first_quad + quad_count && !inner.changed.empty(); ++i) {
            for (const Rect& part : inner.changed)
                areas.push_back(placedThrough(layer.quads[i], part, drawn.width, drawn.height));
        }
    }
}

void FilteredLayers::runPass(const Layer& layer, const FilterPass& pass, GlTarget& source,
                             GlTarget& original) {
    GlTexture& map = pass.map ? drawer_.uploaded(pass.map->page()) : source;
    filter_programs_.try_emplace(pass.program, pass.program)
        .first->second.use(layer, pass, map.coordinateScale());
    map.bind(FilterProgram::kMapUnit, true);
    original.bind(FilterProgram::kOriginalUnit, true);
    source.bind(FilterProgram::kSourceUnit, true);
    setBlending(BlendMode::None);
    drawer_.drawWholeTarget();
}

// The target comes bound for drawing.
Ref<GlTarget> FilteredLayers::acquireTarget(int width, int height) {
    auto target = std::find_if(targets_.begin(), targets_.end(), [&](const Target& candidate) {
        return !candidate.in_use && candidate.picture->width == width && candidate.picture->height == height;
    });
    if (target == targets_.end()) target = targets_.insert(target, {make<GlTarget>(context_, width, height)});
    target->fingerprint = 0;
    target->in_use = target->wanted = true;
    target->picture->beginDrawing();
    return target->picture;
}

FilteredLayers::Target& FilteredLayers::targetOf(const GlTarget& picture) {
    return *std::find_if(targets_.begin(), targets_.end(),
                         [&](const Target& target) { return target.picture == &picture; });
}

}  // namespace apsis

#include "scene/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/color.h"
#include "base/number.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "scene/scene.h"

namespace apsis {
namespace {

// A screen's worth of pictures, after which giving the space back is worth the time it takes.
constexpr std::size_t kReleaseAfterBytes = std::size_t{8} << 20;

constexpr QuadVertices kWholeTarget = {
    {{0, 0, 0, 0, {}}, {1, 0, 0, 0, {}}, {1, 1, 0, 0, {}}, {0, 1, 0, 0, {}}}};

void setBlending(BlendMode mode) {
    if (mode == BlendMode::None) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    switch (mode) {
        case BlendMode::Add: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        case BlendMode::Multiply: return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Screen: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        default: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void clearTarget(Color color, float alpha) {
    glClearColor(static_cast<float>(channelShare(redOf(color))),
                 static_cast<float>(channelShare(greenOf(color))),
                 static_cast<float>(channelShare(blueOf(color))), alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A scissor for a layer whose rows are in the window's order.
void setScissor(const Layer& screen, const Rect& area) {
    glScissor(toInt(area.x), screen.height - toInt(area.bottom()), toInt(area.width), toInt(area.height));
}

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

// FNV-1a over the bytes of values that have no padding.
class Fingerprint {
public:
    template <class... Values>
    void add(const Values&... values) {
        (addBytes(std::as_bytes(std::span(&values, 1))), ...);
    }
    void addBytes(std::span<const std::byte> bytes) {
        for (const std::byte byte : bytes) hash_ = (hash_ ^ static_cast<std::uint8_t>(byte)) * 0x100000001B3;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325;
};

// Mesa's software rasteriser draws a rectangle several times faster, eight bits a channel, when what it
// reads and what it draws into are in BGRA order.
bool fillsFasterInBgra() {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return std::string_view(value ? reinterpret_cast<const char*>(value) : "");
    };
    if (!text(GL_RENDERER).starts_with("llvmpipe")) return false;
    for (std::string_view rest = text(GL_EXTENSIONS); !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == "GL_EXT_texture_format_BGRA8888") return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

// Whether the quad copies its texels one to one onto whole pixels, unchanged: an axis-aligned rectangle at
// whole pixels, neither scaled nor mirrored, in white. The software rasteriser's fast path draws those to the
// same pixels as its general one; anything else it would draw a little differently.
bool copiesTexelsExactly(const QuadVertices& quad, const GlTexture& picture) {
    constexpr std::array<std::uint8_t, 4> kUnchanged = {255, 255, 255, 255};
    constexpr double kTolerance = 1.0 / 1024;
    const auto whole = [](double value) { return std::abs(value - std::round(value)) < kTolerance; };
    const auto offset = [&](const Vertex& corner) {
        return Point(corner.u * picture.width - corner.x, corner.v * picture.height - corner.y);
    };
    const Vertex& first = quad[0];
    const Vertex& third = quad[2];
    // A small one saves less than the draw call of its own that it may take.
    constexpr float kLeastPixels = 4096;
    if (std::abs((third.x - first.x) * (third.y - first.y)) < kLeastPixels) return false;
    for (const Vertex& corner : quad) {
        const bool left = corner.x == first.x;
        const bool top = corner.y == first.y;
        if (corner.color != kUnchanged || (!left && corner.x != third.x) || (!top && corner.y != third.y) ||
            corner.u != (left ? first : third).u || corner.v != (top ? first : third).v || !whole(corner.x) ||
            !whole(corner.y))
            return false;
    }
    const Point shift = offset(first);
    const Point across = offset(third) - shift;
    return whole(shift.x) && whole(shift.y) && std::abs(across.x) < kTolerance &&
           std::abs(across.y) < kTolerance;
}

}  // namespace

Renderer::Renderer(bool window_keeps_picture) : window_keeps_picture_(window_keeps_picture) {
    context_->bgra_textures = fillsFasterInBgra();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen_framebuffer_);
    glDisable(GL_DITHER);
    GLint stencil_bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    marks_areas_ = window_keeps_picture && stencil_bits > 0;
    damage_.drawAreasTogether(marks_areas_);
}

const std::vector<Rect>& Renderer::render(const Frame& frame, Color background, RenderStats& stats,
                                          bool everything) {
    const int layer_count = static_cast<int>(frame.filtered().size());
    draw_calls_ = 0;
    quads_drawn_ = 0;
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

    const Layer& screen = frame.screen();
    if (!window_keeps_picture_ &&
        (!picture_ || picture_->width != screen.width || picture_->height != screen.height)) {
        picture_ = make<GlTarget>(*context_, screen.width, screen.height);
        damage_.forget();
    }
    if (everything) damage_.forget();
    Fingerprint whole;
    whole.add(screen.width, screen.height, background, screen.needs_clearing);
    changesWithin(screen, frame, changes_within_);
    const std::vector<Rect>& areas = damage_.update(
        screen, whole.value(), [&](const Material& material) { return lookOf(material, frame); },
        changes_within_);
    if (!areas.empty()) {
        drawScreen(frame, background, areas);
        if (picture_) showPicture(screen);
    }
    for (const Rect& area : areas) stats.pixels_drawn += toInt(area.width * area.height);
    std::erase_if(targets_, [](const Target& target) { return !target.wanted; });
    stats.draw_calls = draw_calls_;
    stats.quads_drawn = quads_drawn_;
    // The driver keeps its own copy of each picture, and the heap would keep the space of ours.
    if (handed_over_bytes_ >= kReleaseAfterBytes) {
        handed_over_bytes_ = 0;
        platform().system().releaseUnusedMemory();
    }
    return areas;
}

void Renderer::drawScreen(const Frame& frame, Color background, const std::vector<Rect>& areas) {
    const Layer& screen = frame.screen();
    culled_.width = screen.width;
    culled_.height = screen.height;
    picture_ ? picture_->beginDrawing() : bindWindow(screen);
    glEnable(GL_SCISSOR_TEST);
    // One area needs no marks: the scissor is its edge.
    if (marks_areas_ && areas.size() > 1) {
        drawThroughStencil(frame, background, areas);
    } else {
        drawEachArea(frame, background, areas);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The areas are marked in the stencil with one draw, which also clears them, and every batch that reaches
// into one is then drawn once, through them.
void Renderer::drawThroughStencil(const Frame& frame, Color background, const std::vector<Rect>& areas) {
    const Layer& screen = frame.screen();
    Rect around = areas.front();
    for (const Rect& area : areas) around = around.united(area);
    setScissor(screen, around);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);

    marks_.width = screen.width;
    marks_.height = screen.height;
    marks_.quads.clear();
    marks_.batches.clear();
    const std::array<std::uint8_t, 4> color = {static_cast<std::uint8_t>(redOf(background)),
                                               static_cast<std::uint8_t>(greenOf(background)),
                                               static_cast<std::uint8_t>(blueOf(background)), 255};
    for (const Rect& area : areas) {
        const auto left = static_cast<float>(area.left()), right = static_cast<float>(area.right());
        const auto top = static_cast<float>(area.top()), bottom = static_cast<float>(area.bottom());
        marks_.addQuad({.blend = BlendMode::None}) = {{{left, top, 0, 0, color},
                                                       {right, top, 0, 0, color},
                                                       {right, bottom, 0, 0, color},
                                                       {left, bottom, 0, 0, color}}};
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    if (!screen.needs_clearing) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawQuads(marks_, frame, true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    culled_.quads.clear();
    culled_.batches.clear();
    // Past this many areas the box around them decides alone, so that culling costs the same however many
    // there are; the stencil keeps a quad between them off the screen.
    constexpr std::size_t kMostAreasTested = 256;
    const bool tests_each = areas.size() <= kMostAreasTested;
    for (const auto& [material, first_quad, quad_count] : screen.batches) {
        for (int i = first_quad; i < first_quad + quad_count; ++i) {
            const Rect box = pixelsOf(screen.quads[i]);
            if (!box.intersects(around)) continue;
            if (!tests_each || std::any_of(areas.begin(), areas.end(), [&](const Rect& area) {
                    const Rect part = box.intersection(area);
                    return !part.empty() && !screen.hides(i, part);
                }))
                culled_.addQuad(material) = screen.quads[i];
        }
    }
    quads_drawn_ += culled_.quadCount();
    drawQuads(culled_, frame, true);
    glDisable(GL_STENCIL_TEST);
}

void Renderer::drawEachArea(const Frame& frame, Color background, const std::vector<Rect>& areas) {
    const Layer& screen = frame.screen();
    for (const Rect& area : areas) {
        // A picture has its rows in the window's order, so that both rasterise a quad alike.
        setScissor(screen, area);
        if (screen.needs_clearing && !screen.hides(-1, area)) clearTarget(background, 1);
        drawQuadsWithin(screen, frame, area, true);
        quads_drawn_ += culled_.quadCount();
    }
}

void Renderer::drawQuadsWithin(const Layer& layer, const Frame& frame, const Rect& area, bool is_screen) {
    culled_.width = layer.width;
    culled_.height = layer.height;
    culled_.quads.clear();
    culled_.batches.clear();
    // Of the quads that reach into the area, those beneath an opaque quad there change none of its pixels.
    for (const auto& [material, first_quad, quad_count] : layer.batches) {
        for (int i = first_quad; i < first_quad + quad_count; ++i) {
            const Rect part = pixelsOf(layer.quads[i]).intersection(area);
            if (!part.empty() && !layer.hides(i, part)) culled_.addQuad(material) = layer.quads[i];
        }
    }
    drawQuads(culled_, frame, is_screen);
}

void Renderer::bindWindow(const Layer& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
    glViewport(0, 0, screen.width, screen.height);
}

void Renderer::showPicture(const Layer& screen) {
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    constexpr std::array<std::uint8_t, 4> kOpaque = {255, 255, 255, 255};
    const QuadVertices whole = {{{0, 0, 0, 1, kOpaque},
                                 {width, 0, 1, 1, kOpaque},
                                 {width, height, 1, 0, kOpaque},
                                 {0, height, 0, 0, kOpaque}}};
    bindWindow(screen);
    quad_programs_[1][0].use(screen, true, nullptr);
    picture_->bind(0, false);
    setBlending(BlendMode::None);
    stream_.load({&whole, 1});
    stream_.draw(0, 1);
}

std::uint64_t Renderer::lookOf(const Material& material, const Frame& frame, bool by_contents) const {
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

void Renderer::markShownLayers(const Layer& layer, const Frame& frame) {
    for (const Batch& batch : layer.batches) {
        if (batch.material.layer == kNoIndex) continue;
        results_[batch.material.layer].shown = true;
        markShownLayers(*frame.filtered()[batch.material.layer], frame);
    }
}

std::uint64_t Renderer::wholeOf(const Layer& layer) const {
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

std::uint64_t Renderer::fingerprintOf(const Layer& layer, const Frame& frame) const {
    Fingerprint print;
    print.add(wholeOf(layer));
    print.addBytes(std::as_bytes(std::span(layer.quads)));
    for (const auto& [material, first_quad, quad_count] : layer.batches)
        print.add(quad_count, lookOf(material, frame, true));
    return print.value();
}

bool Renderer::reuseLayer(int index, bool everything) {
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
void Renderer::claimForPart(int index, const Frame& frame) {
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

void Renderer::drawLayer(int index, const Frame& frame) {
    const Layer& layer = *frame.filtered()[index];
    const Ref<GlTarget> original = acquireTarget(layer.width, layer.height);
    clearTarget(kBlack, 0);
    drawQuads(layer, frame, false);

    Ref<GlTarget> source = original;
    for (const FilterPass& pass : layer.passes) {
        const Ref<GlTarget> result = acquireTarget(layer.width, layer.height);
        runPass(layer, pass, *source, *original);
        if (source != original) targetOf(*source).in_use = false;
        source = result;
    }
    targetOf(*original).in_use = false;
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
void Renderer::drawLayerInPart(int index, const Frame& frame) {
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
    const Ref<GlTarget> original = acquireTarget(layer.width, layer.height);
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& part : parts) {
        const Rect area = needed(part, 0);
        setLayerScissor(area);
        if (!layer.hides(-1, area)) clearTarget(kBlack, 0);
        drawQuadsWithin(layer, frame, area, false);
    }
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
bool Renderer::drawsPictureDrawnInPart(const Layer& layer) {
    return std::any_of(layer.batches.begin(), layer.batches.end(), [&](const Batch& batch) {
        return batch.material.layer != kNoIndex &&
               targetOf(*results_[batch.material.layer].picture).drawn_in_part;
    });
}

// The parts of the layers that `layer` draws that were drawn in part, where they land on it.
void Renderer::changesWithin(const Layer& layer, const Frame& frame, std::vector<Rect>& areas) const {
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

void Renderer::runPass(const Layer& layer, const FilterPass& pass, GlTarget& source, GlTarget& original) {
    filter_programs_.try_emplace(pass.program, pass.program).first->second.use(layer, pass);
    (pass.map ? uploaded(pass.map->page()) : source).bind(FilterProgram::kMapUnit, true);
    original.bind(FilterProgram::kOriginalUnit, true);
    source.bind(FilterProgram::kSourceUnit, true);
    setBlending(BlendMode::None);
    stream_.load({&kWholeTarget, 1});
    draw_calls_ += stream_.draw(0, 1);
}

void Renderer::drawQuads(const Layer& layer, const Frame& frame, bool is_screen) {
    if (layer.quads.empty()) return;
    stream_.load(layer.quads);
    for (const auto& [material, first_quad, quad_count] : layer.batches) {
        const bool textured = material.page || material.layer != kNoIndex;
        const bool recolored = material.color_matrix != kNoIndex;
        const ColorMatrix* colors = recolored ? &frame.colorMatrix(material.color_matrix) : nullptr;
        GlTexture* picture = textured ? &bindPicture(material) : nullptr;
        setBlending(material.blend);
        // Runs of exact copies and of the rest, where the rasteriser draws exact copies faster.
        const auto exact = [&](int quad) {
            return picture && !recolored && context_->bgra_textures &&
                   copiesTexelsExactly(layer.quads[quad], *picture);
        };
        for (int start = first_quad, end = first_quad + quad_count; start < end;) {
            const bool run_is_exact = exact(start);
            int stop = start + 1;
            while (stop < end && exact(stop) == run_is_exact) ++stop;
            (run_is_exact ? exact_program_ : quad_programs_[textured][recolored])
                .use(layer, is_screen, colors);
            draw_calls_ += stream_.draw(start, stop - start);
            start = stop;
        }
    }
}

GlTexture& Renderer::bindPicture(const Material& material) {
    GlTexture& picture = material.page ? uploaded(*material.page) : *results_[material.layer].picture;
    picture.bind(0, material.smoothing);
    return picture;
}

GlTexture& Renderer::uploaded(TexturePage& page) {
    if (!page.uploaded) {
        const Pixels pixels = page.takePixels();
        page.uploaded = make<GlTexture>(*context_, pixels.width, pixels.height, pixels.rgba.data());
        handed_over_bytes_ += pixels.rgba.size();
    }
    auto& texture = static_cast<GlTexture&>(*page.uploaded);
    for (const TexturePage::Patch& patch : page.pending_patches) {
        texture.write(patch.x, patch.y, patch.pixels.width, patch.pixels.height, patch.pixels.rgba.data());
    }
    page.pending_patches.clear();
    return texture;
}

// The target comes bound for drawing.
Ref<GlTarget> Renderer::acquireTarget(int width, int height) {
    auto target = std::find_if(targets_.begin(), targets_.end(), [&](const Target& candidate) {
        return !candidate.in_use && candidate.picture->width == width && candidate.picture->height == height;
    });
    if (target == targets_.end())
        target = targets_.insert(target, {make<GlTarget>(*context_, width, height)});
    target->fingerprint = 0;
    target->in_use = target->wanted = true;
    target->picture->beginDrawing();
    return target->picture;
}

Renderer::Target& Renderer::targetOf(const GlTarget& picture) {
    return *std::find_if(targets_.begin(), targets_.end(),
                         [&](const Target& target) { return target.picture == &picture; });
}

Pixels Renderer::readScreen(int width, int height) const {
    Pixels pixels(width, height);
    // What the window holds, whatever picture was drawn last.
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.at(0, y), pixels.at(width, y), pixels.at(0, height - 1 - y));
    // The window is opaque, whatever blending has left in its alpha.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += Pixels::kChannels) pixels.rgba[i] = 255;
    return pixels;
}

std::string Renderer::driverInfo() const {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return std::string(value ? reinterpret_cast<const char*>(value) : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace apsis

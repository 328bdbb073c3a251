/*
 * Turns batches of quads into GL state and draw calls on the target that is already bound. Each
 * draw loads its quads into the shared stream, then sets picture, blending and program batch by
 * batch in the order given, as blending depends on it. Texture pages are uploaded when a batch
 * first shows them, and their pending patches are written then too. Loading replaces what the
 * stream held, so every drawing method loads its own quads first.
 */
#include "scene/render/quad_drawer.h"

#include <array>
#include <cmath>

#include "platform/platform.h"
#include "platform/system.h"
#include "scene/texture.h"

namespace apsis {
namespace {

// A screen's worth of pictures, after which giving the space back is worth the time it takes.
constexpr std::size_t kReleaseAfterBytes = std::size_t{8} << 20;

// Corners from 0 to 1, as the filter vertex shader expects; it reads positions alone, so the
// coordinates and colours stay zero.
constexpr QuadVertices kWholeTarget = {
    {{0, 0, 0, 0, {}}, {1, 0, 0, 0, {}}, {1, 1, 0, 0, {}}, {0, 1, 0, 0, {}}}};

}  // namespace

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

// Obeys the scissor and colour mask in force, and does not multiply the colour by alpha.
void clearTarget(Color color, float alpha) {
    glClearColor(static_cast<float>(channelShare(redOf(color))),
                 static_cast<float>(channelShare(greenOf(color))),
                 static_cast<float>(channelShare(blueOf(color))), alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

QuadDrawer::QuadDrawer(GlContext& context) : context_(context) {}

void QuadDrawer::draw(const Layer& layer, const Frame& frame, bool is_screen, LayerPictures& pictures) {
    if (layer.quads.empty()) return;
    // One load serves all the batches, whose first_quad counts from the start of these quads.
    stream_.load(layer.quads);
    for (const auto& [material, first_quad, quad_count] : layer.batches) {
        const bool textured = material.page || material.layer != kNoIndex;
        const bool recolored = material.color_matrix != kNoIndex;
        const ColorMatrix* colors = recolored ? &frame.colorMatrix(material.color_matrix) : nullptr;
        GlTexture* picture = nullptr;
        if (textured) {
            // A page takes precedence over a layer. uploaded() also writes the page's pending
            // patches, so the picture is current before it is bound.
            picture = material.page ? &uploaded(*material.page) : &pictures.pictureOf(material.layer);
            if (material.page && material.page->isLost()) continue;
            picture->bind(0, material.smoothing);
        }
        setBlending(material.blend);
        // Runs of exact copies and of the rest, where the rasteriser draws exact copies faster.
        const auto exact = [&](int quad) {
            // The exact program cannot recolour, so a batch with a colour matrix never takes it.
            return picture && !recolored && context_.bgra_textures &&
                   copiesTexelsExactly(layer.quads[quad], picture->width, picture->height);
        };
        // Quads that go exact, exact, scaled, exact make three runs. They are not sorted by
        // program, since that would change which quad lies on top.
        for (int start = first_quad, end = first_quad + quad_count; start < end;) {
            const bool run_is_exact = exact(start);
            int stop = start + 1;
            while (stop < end && exact(stop) == run_is_exact) ++stop;
            (run_is_exact ? exact_program_ : quad_programs_[textured][recolored])
                .use(layer, is_screen, colors, picture ? picture->coordinateScale() : Point(1, 1));
            draw_calls_ += stream_.draw(start, stop - start);
            start = stop;
        }
    }
}

// Copies the quads that matter into culled_ and draws them whole: they are not cut to the area, so
// the caller's scissor must keep them inside it.
int QuadDrawer::drawWithin(const Layer& layer, const Frame& frame, const Rect& area, bool is_screen,
                           LayerPictures& pictures) {
    // draw() takes its projection from this size, so it must match the layer the quads came from.
    culled_.width = layer.width;
    culled_.height = layer.height;
    culled_.quads.clear();
    culled_.batches.clear();
    // Of the quads that reach into the area, those beneath an opaque quad there change none of its pixels.
    for (const auto& [material, first_quad, quad_count] : layer.batches) {
        for (int i = first_quad; i < first_quad + quad_count; ++i) {
            const Rect part = pixelsOf(layer.quads[i]).intersection(area);
            // Only the part inside the area is tested, so a quad that shows elsewhere is still
            // dropped if it is covered here.
            if (!part.empty() && !layer.hides(i, part)) culled_.addQuad(material) = layer.quads[i];
        }
    }
    draw(culled_, frame, is_screen, pictures);
    return culled_.quadCount();
}

void QuadDrawer::copyWhole(GlTexture& picture, const Layer& onto) {
    const auto width = static_cast<float>(onto.width);
    const auto height = static_cast<float>(onto.height);
    // The top corners take v = 1 and the bottom ones v = 0, because this picture is stored with
    // its bottom row first, as the window is.
    const QuadVertices whole = {{{0, 0, 0, 1, kUntinted},
                                 {width, 0, 1, 1, kUntinted},
                                 {width, height, 1, 0, kUntinted},
                                 {0, height, 0, 0, kUntinted}}};
    quad_programs_[1][0].use(onto, true, nullptr);
    picture.bind(0, false);
    setBlending(BlendMode::None);
    stream_.load({&whole, 1});
    stream_.draw(0, 1);
}

// The filter's program, its uniforms and its textures must be set before this call.
void QuadDrawer::drawWholeTarget() {
    stream_.load({&kWholeTarget, 1});
    draw_calls_ += stream_.draw(0, 1);
}

GlTexture& QuadDrawer::uploaded(TexturePage& page) {
    // The pixels are taken from the page once; the local copy is freed at the end of this block,
    // and its size counts towards the next release.
    if (!page.uploaded) {
        const Pixels pixels = page.takePixels();
        page.uploaded = make<GlTexture>(context_, page.width, page.height, pixels);
        handed_over_bytes_ += pixels.rgba.size();
    }
    auto& texture = static_cast<GlTexture&>(*page.uploaded);
    // Patches go in the order they were added, so a later one wins where two overlap. Clearing the
    // list keeps them from being written again at the next use.
    for (const TexturePage::Patch& patch : page.pending_patches) {
        texture.write(patch.x, patch.y, patch.pixels.width, patch.pixels.height, patch.pixels.rgba.data());
    }
    page.pending_patches.clear();
    return texture;
}

void QuadDrawer::releaseHandedOver() {
    // The driver keeps its own copy of each picture, and the heap would keep the space of ours.
    if (handed_over_bytes_ < kReleaseAfterBytes) return;
    handed_over_bytes_ = 0;
    platform().system().releaseUnusedMemory();
}

}  // namespace apsis

// One frame as the painter hands it to the renderer: quads in pixels, grouped into as few draw calls as
// their order allows. It holds no nodes, and its memory is reused from frame to frame.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "scene/blend_mode.h"
#include "scene/filter.h"

namespace apsis {

struct Vertex {
    float x;
    float y;
    float u;
    float v;
    std::array<std::uint8_t, 4> color;  // premultiplied
};

// The colour of a corner that leaves a picture's own colours as they are.
constexpr std::array<std::uint8_t, 4> kUntinted = {255, 255, 255, 255};

// Corners in order around the quad.
using QuadVertices = std::array<Vertex, 4>;

// Of each of the covers, given in the order drawn, the box around its pixels and those of every one after it:
// what a quad drawn before it may be hidden by.
template <class Cover>
void fillReachesFromEach(std::span<const Cover> covers, std::vector<Rect>& reaches) {
    reaches.resize(covers.size());
    for (std::size_t i = covers.size(); i-- > 0;)
        reaches[i] = i + 1 < covers.size() ? covers[i].pixels.united(reaches[i + 1]) : covers[i].pixels;
}

// The whole pixels that a quad may touch.
Rect pixelsOf(const QuadVertices& quad);
// Whether the quad copies its texels one to one onto whole pixels of a picture of this size, unchanged: an
// axis-aligned rectangle at whole pixels, neither scaled nor mirrored, in white. The software rasteriser's
// fast path draws those to the same pixels as its general one; anything else it would draw a little
// differently.
bool copiesTexelsExactly(const QuadVertices& quad, int width, int height);
// The box around `area` and every one of `areas` that it meets, as it grows; those are taken out of `areas`.
Rect uniteWithMeeting(Rect area, std::vector<Rect>& areas);

inline constexpr int kNoIndex = -1;

// What must be equal for quads to share a draw call.
struct Material {
    // The picture is a page, the result of a filtered layer, or neither: plain colour.
    TexturePage* page = nullptr;
    int layer = kNoIndex;
    int color_matrix = kNoIndex;
    BlendMode blend = BlendMode::Normal;
    bool smoothing = true;

    bool operator==(const Material&) const = default;
};

struct Batch {
    Material material;
    int first_quad = 0;
    int quad_count = 0;
};

// Pixels that an opaque quad surely draws over, so that nothing drawn before it shows there.
struct OpaqueArea {
    Rect pixels;
    int quad;
};

// What is drawn into one target: the screen, or the off-screen picture of a filtered subtree.
struct Layer {
    int width = 0;
    int height = 0;
    std::vector<QuadVertices> quads;
    // In the order of the quads, each a run of them.
    std::vector<Batch> batches;
    // Of the quads that hide others, once the painter is done, by where each quad is drawn.
    std::vector<OpaqueArea> covers;
    // False when the first quad overwrites every pixel.
    bool needs_clearing = true;

    std::vector<FilterPass> passes;
    // The filtered node's bounds in this layer's pixels, and how many of those make a stage unit.
    Rect node_bounds;
    double pixels_per_unit = 1;

    int quadCount() const { return static_cast<int>(quads.size()); }
    // Whether an opaque quad drawn after `quad` covers all of `area`, so that nothing drawn before it shows
    // there. A `quad` of -1 asks it of what lies beneath them all, such as the clearing.
    bool hides(int quad, const Rect& area) const;

    // Room for one more quad, for the caller to fill.
    QuadVertices& addQuad(const Material& material) {
        if (batches.empty() || batches.back().material != material)
            batches.push_back({material, quadCount()});
        ++batches.back().quad_count;
        return quads.emplace_back();
    }
};

class Frame {
public:
    void reset(int width, int height);

    Layer& screen() { return screen_; }
    const Layer& screen() const { return screen_; }

    // A layer only draws layers added after it.
    int addLayer(int width, int height);
    Layer& layer(int index) { return *in_use_[index]; }
    std::span<Layer* const> filtered() const { return in_use_; }

    int addColorMatrix(const ColorMatrix& matrix);
    const ColorMatrix& colorMatrix(int index) const { return color_matrices_[index]; }

private:
    Layer screen_;
    std::deque<Layer> pool_;
    std::vector<Layer*> in_use_;
    std::vector<ColorMatrix> color_matrices_;
};

}  // namespace apsis

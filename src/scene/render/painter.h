// Walks the scene graph and turns it into a Frame. A node's paint() only says what it shows in its own
// space; transforms, alpha, blending, masks, filters, culling and batching happen here.
#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "scene/render/batch_merger.h"
#include "scene/render/clipping.h"
#include "scene/render/frame.h"

namespace apsis {

class Node;

struct PictureStyle {
    Color tint = kWhite;
    double alpha = 1;
    bool smoothing = true;
    bool pixel_snapping = false;
};

class Painter {
public:
    // For nodes. A texture is drawn at its own size, from the origin or under `placement`.
    void fill(const Rect& rect, Color color, double alpha = 1);
    void draw(const Texture& texture, const PictureStyle& style = {});
    void draw(const Texture& texture, const Matrix& placement, const PictureStyle& style = {});

    // The placement for things measured in pixels, `density` to a unit. Where that is nearly the screen's own
    // density, their whole numbers land on whole screen pixels.
    Matrix pixelGrid(double density) const;

    // For the scene. Whether a large turned picture may be drawn in upright bands, where a rasteriser draws
    // upright rectangles faster than other shapes.
    void drawTurnedInBands(bool in_bands) { in_bands_ = in_bands; }
    // Whether a large opaque picture drawn scaled is kept at the size drawn, once it has stayed the same for
    // kFramesBeforeKept frames, where a rasteriser copies pictures one to one faster than it scales them.
    void keepScaledPictures(bool keeps) { keeps_scaled_ = keeps; }
    // Half a second at sixty frames a second: one that changes more often, as it moves, would be drawn
    // into its picture and then copied at each change.
    static constexpr int kFramesBeforeKept = 30;
    // `stage_area` is shown in `viewport`, which is in pixels of the surface. `again` paints once more the
    // frame painted last, as for a picture of the whole screen, and decides everything as that frame did.
    void beginFrame(int width, int height, const Rect& viewport, const Rect& stage_area, bool again = false);
    void paintTree(Node& root) { visit(root, root_); }
    const Frame& endFrame();

private:
    // What a node inherits.
    struct State {
        Matrix to_pixels;
        Rect clip;
        Layer* layer = nullptr;
        double alpha = 1;
        // The sides of turned masks that apply, as a range of `planes_`.
        int first_plane = 0;
        int end_plane = 0;
        int color_matrix = kNoIndex;
        BlendMode blend = BlendMode::Normal;
    };

    struct Shape {
        Rect rect;
        Rect coordinates;
        Color tint;
        double alpha;
        // Whether every pixel that the picture could lend the rectangle is opaque, and the part of the
        // rectangle where every pixel drawn is, which hides what lies beneath.
        bool opaque;
        Rect solid;
        // Turned, the rectangle need not be drawn beyond this far from its middle; 0 when it must be.
        double radius = 0;
        // Where its coordinates may lie, beyond the rectangle, without showing another picture's pixels.
        Rect sampled;
    };

    // A large opaque picture drawn scaled, by its page's id and its quad, and for how many frames before this
    // one it has stayed the same.
    struct Scaled {
        std::uint64_t page;
        QuadVertices quad;
        int frames = 0;

        bool isDrawnAs(const Scaled& other) const;
    };

    // An opaque quad of a layer: whole pixels that it draws over, wholly, and the first of its quads.
    struct Cover {
        Layer* layer;
        Rect pixels;
        int first_quad;
    };

    void visit(Node& node, const State& inherited);
    void applyMask(const Rect& mask, State& state);
    void paintContent(Node& node, const State& state);
    void paintFiltered(Node& node, State& state);
    void paintThroughLayer(Node& node, const State& state);
    void drawTexture(const Texture& texture, const Matrix& to_pixels, const PictureStyle& style);
    static Matrix onPlacementGrid(const Matrix& to_pixels);
    void addShape(const Shape& shape, const Matrix& to_pixels, Material material);
    void addBands(const Shape& shape, const Matrix& to_pixels, const Material& material,
                  const std::array<std::uint8_t, 4>& color);
    bool keepScaled(const QuadVertices& quad, const Rect& box, const Material& material);
    void addCover(const Rect& solid, const Matrix& to_pixels);
    void dropHiddenQuads(Layer& layer);

    Frame frame_;
    BatchMerger merger_;
    State root_;
    // That of the node being painted.
    const State* state_ = &root_;
    std::vector<HalfPlane> planes_;
    // Those of a shape that is cut to its radius, or shown in upright bands.
    std::vector<HalfPlane> cut_planes_;
    std::vector<Rect> bands_;
    bool in_bands_ = false;
    bool keeps_scaled_ = false;
    bool again_ = false;
    // Those that the last frame drew, and those that this one draws.
    std::vector<Scaled> scaled_before_;
    std::vector<Scaled> scaled_now_;
    std::vector<FilterPass> passes_;
    std::vector<Cover> covers_;
    // Those of the layer at hand.
    std::vector<Cover> hiding_;
    std::vector<Rect> reach_;
};

}  // namespace apsis

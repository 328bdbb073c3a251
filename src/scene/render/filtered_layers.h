// The pictures of a frame's filtered layers, drawn before the screen and kept by a fingerprint of their
// contents: a subtree that has not changed costs one quad, and one that changed in part is drawn and
// filtered again only around that part, within the filter's reach. A layer without passes keeps a picture
// as it is drawn, such as a large backdrop drawn scaled (see Painter).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "scene/render/damage.h"
#include "scene/render/frame.h"
#include "scene/render/programs.h"
#include "scene/render/quad_drawer.h"

namespace apsis {

struct RenderStats;

class FilteredLayers : public LayerPictures {
public:
    FilteredLayers(GlContext& context, QuadDrawer& drawer);

    // Draws every layer that the screen shows and that is not kept as it is, counting those into `stats`.
    // With `everything`, no picture is drawn in part nor taken from one that was.
    void draw(const Frame& frame, bool everything, RenderStats& stats);
    GlTexture& pictureOf(int layer) override;
    // What shapes a batch's pixels besides its corners: with a filtered layer's look, for finding what
    // changed, or with what it holds, for a fingerprint.
    std::uint64_t lookOf(const Material& material, const Frame& frame, bool by_contents = false) const;
    // The parts of the layers that `layer` draws that were drawn in part this frame, where they land on it.
    void changesWithin(const Layer& layer, const Frame& frame, std::vector<Rect>& areas) const;

private:
    struct Target {
        Ref<GlTarget> picture;
        // Of the layer whose result it holds; 0 for scratch contents.
        std::uint64_t fingerprint = 0;
        // What shapes that layer as a whole, and what it drew, against which a change can be drawn in part.
        std::uint64_t whole = 0;
        Damage drawn;
        // Stands for the picture as its parent sees it: new with every whole drawing, kept when drawn in
        // part.
        std::uint64_t look = 0;
        // Whether some of its pixels come from drawing in part, its own or that of a layer it draws.
        bool drawn_in_part = false;
        bool in_use = false;
        bool wanted = false;
    };

    // Of each filtered layer of the current frame.
    struct LayerResult {
        bool shown = false;
        std::uint64_t fingerprint = 0;
        GlTarget* picture = nullptr;
        std::uint64_t look = 0;
        // The kept picture of this layer as it was, to be drawn over where it changed.
        GlTarget* in_part = nullptr;
        // Where it changed under the same look, in its pixels.
        std::vector<Rect> changed;
    };

    void markShownLayers(const Layer& layer, const Frame& frame);
    std::uint64_t wholeOf(const Layer& layer) const;
    std::uint64_t fingerprintOf(const Layer& layer, const Frame& frame) const;
    bool reuseLayer(int index, bool everything);
    void claimForPart(int index, const Frame& frame);
    void drawLayer(int index, const Frame& frame);
    void drawLayerInPart(int index, const Frame& frame);
    bool drawsPictureDrawnInPart(const Layer& layer);
    void runPass(const Layer& layer, const FilterPass& pass, GlTarget& source, GlTarget& original);
    Ref<GlTarget> acquireTarget(int width, int height);
    Target& targetOf(const GlTarget& picture);

    GlContext& context_;
    QuadDrawer& drawer_;
    std::map<const char*, FilterProgram> filter_programs_;
    std::vector<Target> targets_;
    std::uint64_t last_look_ = 0;
    std::vector<LayerResult> results_;
    // Where a layer changed under the looks of the layers that it draws.
    std::vector<Rect> changes_within_;
};

}  // namespace apsis

// Draws a Frame with OpenGL ES 2. Filtered layers are drawn first, so the screen is bound only once, and
// are kept by a fingerprint of their contents: a subtree that has not changed costs one quad, and one that
// changed in part is drawn and filtered again only around that part, within the filter's reach. The screen
// is drawn only where the frame differs from the last one. A window that keeps its picture is drawn into
// straight away, all the damaged areas in one pass through a stencil that marks them; into any other,
// whose contents after a swap are undefined, the renderer copies a picture of its own that keeps the last
// frame, each area drawn apart.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "scene/render/damage.h"
#include "scene/render/frame.h"
#include "scene/render/programs.h"
#include "scene/render/quad_stream.h"

namespace apsis {

struct RenderStats;

class Renderer {
public:
    // `window_keeps_picture`: whether the window's drawable keeps what was drawn into it once shown.
    explicit Renderer(bool window_keeps_picture);

    // Counts its draw calls and redrawn layers into `stats`, and gives the areas of the window that
    // changed, in whole pixels from its top left: none when nothing did. With `everything`, it draws the
    // whole screen whatever changed.
    const std::vector<Rect>& render(const Frame& frame, Color background, RenderStats& stats,
                                    bool everything = false);
    // The next frame is drawn whole.
    void forgetPicture() { damage_.forget(); }
    Pixels readScreen(int width, int height) const;
    std::string driverInfo() const;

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

    void markShownLayers(const Layer& layer, const Frame& frame);
    std::uint64_t wholeOf(const Layer& layer) const;
    std::uint64_t fingerprintOf(const Layer& layer, const Frame& frame) const;
    bool reuseLayer(int index, bool everything);
    void claimForPart(int index, const Frame& frame);
    void drawLayer(int index, const Frame& frame);
    void drawLayerInPart(int index, const Frame& frame);
    bool drawsPictureDrawnInPart(const Layer& layer);
    void changesWithin(const Layer& layer, const Frame& frame, std::vector<Rect>& areas) const;
    void runPass(const Layer& layer, const FilterPass& pass, GlTarget& source, GlTarget& original);
    void drawQuads(const Layer& layer, const Frame& frame, bool is_screen);
    // The quads that reach into `area`.
    void drawQuadsWithin(const Layer& layer, const Frame& frame, const Rect& area, bool is_screen);
    void drawScreen(const Frame& frame, Color background, const std::vector<Rect>& areas);
    void drawThroughStencil(const Frame& frame, Color background, const std::vector<Rect>& areas);
    void drawEachArea(const Frame& frame, Color background, const std::vector<Rect>& areas);
    void bindWindow(const Layer& screen);
    void showPicture(const Layer& screen);
    // What shapes a batch's pixels besides its corners: with a filtered layer's look, for finding what
    // changed, or with what it holds, for a fingerprint.
    std::uint64_t lookOf(const Material& material, const Frame& frame, bool by_contents = false) const;
    GlTexture& bindPicture(const Material& material);
    GlTexture& uploaded(TexturePage& page);
    Ref<GlTarget> acquireTarget(int width, int height);
    Target& targetOf(const GlTarget& picture);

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

    Ref<GlContext> context_ = make<GlContext>();
    GLint screen_framebuffer_ = 0;
    QuadStream stream_;
    // By whether it is textured, then whether it is recoloured.
    QuadProgram quad_programs_[2][2] = {{{false, false}, {false, true}}, {{true, false}, {true, true}}};
    QuadProgram exact_program_{true, false, true};
    std::map<const char*, FilterProgram> filter_programs_;
    std::vector<Target> targets_;
    std::uint64_t last_look_ = 0;
    std::vector<LayerResult> results_;
    // Where a layer, or the screen, changed under the looks of the layers that it draws.
    std::vector<Rect> changes_within_;
    // The screen as last drawn, where the window does not keep it, and what has changed on it since.
    bool window_keeps_picture_;
    // Drawn in place, with a stencil to mark the damaged areas in.
    bool marks_areas_ = false;
    Ref<GlTarget> picture_;
    Damage damage_;
    // The quads of one damaged area, or of all; the areas as quads.
    Layer culled_;
    Layer marks_;
    int draw_calls_ = 0;
    int quads_drawn_ = 0;
    // Of the pictures handed to the driver since the heap last gave back what they leave free.
    std::size_t handed_over_bytes_ = 0;
};

}  // namespace apsis

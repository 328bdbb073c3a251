// Draws a Frame with OpenGL ES 2: the filtered layers first (see FilteredLayers), so that the screen is
// bound only once, and then the screen, only where the frame differs from the last one. A window that keeps
// its picture is drawn into straight away, all the damaged areas in one pass through a stencil that marks
// them; into any other, whose contents after a swap are undefined, the renderer copies a picture of its own
// that keeps the last frame, each area drawn apart.
#pragma once

#include <string>
#include <vector>

#include "scene/render/damage.h"
#include "scene/render/filtered_layers.h"
#include "scene/render/frame.h"
#include "scene/render/quad_drawer.h"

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
    // Whether a turned picture costs less drawn in upright bands.
    bool drawsUprightRectanglesFaster() const;
    // Whether a picture costs less copied one to one than scaled.
    bool copiesPicturesFaster() const;

private:
    void drawScreen(const Frame& frame, Color background, const std::vector<Rect>& areas);
    void drawThroughStencil(const Frame& frame, Color background, const std::vector<Rect>& areas);
    void drawEachArea(const Frame& frame, Color background, const std::vector<Rect>& areas);
    void bindWindow(const Layer& screen);
    void showPicture(const Layer& screen);

    Ref<GlContext> context_;
    GLint screen_framebuffer_ = 0;
    QuadDrawer drawer_;
    FilteredLayers layers_;
    // Where the screen changed under the looks of the layers that it draws.
    std::vector<Rect> changes_within_;
    // The screen as last drawn, where the window does not keep it, and what has changed on it since.
    bool window_keeps_picture_;
    // Drawn in place, with a stencil to mark the damaged areas in.
    bool marks_areas_ = false;
    Ref<GlTarget> picture_;
    Damage damage_;
    // The quads of all damaged areas; the areas as quads.
    Layer culled_;
    Layer marks_;
    int quads_drawn_ = 0;
};

}  // namespace apsis

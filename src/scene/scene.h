// Everything on screen: the game's stage and the overlay above it, letterboxed into the platform's window
// and fed with its pointer. The application makes one, then calls advance() every tick and render() every
// frame. Without a GL context it works all the same and only draws nothing.
//
//     HeadlessPlatform platform({.gl = true});
//     Scene scene;
//     scene.stage().addChild(make<Quad>(100, 100, 0xFF0000));
//     Pixels picture = scene.capture();
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "base/pixels.h"
#include "base/signal.h"
#include "platform/window.h"
#include "scene/stage.h"

namespace apsis {

class Painter;
class Renderer;
class TouchRouter;

struct RenderStats {
    int draw_calls = 0;
    int quads = 0;
    // Of the screen's quads, those drawn into the parts that changed, once for each part drawn apart.
    int quads_drawn = 0;
    // Filtered subtrees, and how many of them could not be reused from the frame before.
    int layers = 0;
    int layers_drawn = 0;
    // Of the screen, in the parts that had changed.
    int pixels_drawn = 0;
};

class Scene {
public:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    // Needs the platform, and becomes the result of scene(). Throws if the GPU refuses our programs.
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Stage& stage() { return *stage_; }
    // For the splash, the console and context menus. It has the same coordinates as the stage, is drawn
    // over it, and its nodes get touches first.
    Stage& overlay() { return *overlay_; }

    // Where the stage lies, in window units: the largest centred fit, cut to whole units.
    const Rect& viewport() const { return viewport_; }
    Point windowToStage(Point point) const;
    Point stageToWindow(Point point) const;
    // Screen pixels to a stage unit: the density at which text is sharp.
    double contentScale() const { return content_scale_; }

    // Where the pointer last was on the stage, and the node that a touch there would reach.
    Point pointer() const;
    Node* nodeAt(Point stage_point);

    // Runs one tick: tweens, then `frame`.
    void advance(double seconds = 1.0 / 60);
    // The sum of all ticks, in seconds.
    double time() const { return time_; }
    // Calls `step` every tick with a fraction that rises to exactly 1, then `done`. It is dropped without
    // a further call once `owner` is disposed or destroyed, or by cancelTween().
    ListenerId tween(Node& owner, double seconds, std::function<void(double)> step,
                     std::function<void()> done = {});
    void cancelTween(ListenerId id) { tweens_.disconnect(id); }

    // Whether anything listens to ticks: tweens or `frame`.
    bool wantsTicks() const { return !tweens_.empty() || !frame.empty(); }
    // Whether the window shows the stage as it is, or is hidden, so that no frame needs drawing.
    bool isDrawn() const;

    // Of what no node covers, the letterbox included.
    void setBackgroundColor(Color color);
    // Draws and presents what has changed since the last frame, and says whether anything had. Only the
    // parts of the screen that differ are drawn; a frame in which nothing differs presents nothing.
    bool render();
    // Draws the whole window and reads it back; empty without a GL context.
    Pixels capture();
    // Reads back what the window shows, without drawing.
    Pixels picture() const;
    // The next frame draws everything, as when the window's picture was lost.
    void forgetPicture();
    // Of the last frame drawn.
    const RenderStats& stats() const { return stats_; }
    bool contextValid() const { return renderer_ != nullptr; }
    std::string driverInfo() const;

    // Every tick, with its length in seconds.
    Signal<double> frame;
    // After the viewport or the content scale has changed.
    Signal<> resized;
    // Every release of the left button, in window units, whatever lies there and whoever takes the touch.
    Signal<Point> clicked;

    // Letterboxes the stage into `area`, from the window's top left, until the window next changes size.
    void fitViewport(PixelSize area);

private:
    void fitViewport();
    // Gives the areas of the window that changed, in its pixels; none when nothing did.
    std::span<const Rect> draw(bool everything);

    Ref<Stage> stage_;
    Ref<Stage> overlay_;
    Rect viewport_;
    // Of the drawable, as last drawn: what a frame without GL changes.
    Rect whole_surface_;
    double content_scale_ = 1;
    double time_ = 0;
    Color background_ = kBlack;
    RenderStats stats_;
    Signal<double> tweens_;
    std::unique_ptr<TouchRouter> touches_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<Renderer> renderer_;
    ListenerId resize_listener_ = 0;
    ListenerId expose_listener_ = 0;
    ListenerId mouse_listener_ = 0;
};

// Throws std::logic_error when there is none.
Scene& scene();
bool hasScene();

}  // namespace apsis

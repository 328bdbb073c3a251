/*
 * Connects the platform's window and mouse to two node trees and turns those trees into frames.
 * The platform's signals reach the scene through the pointer behind scene(), so one scene is
 * current at a time. Whatever alters the picture raises the shared flag detail::redraw_requested.
 * render() looks at that flag first, and draw() then paints the stage, the overlay above it, and
 * passes the finished frame to the renderer, which answers with the areas that changed. Without a
 * renderer the same painting runs, but nothing is presented or read back.
 */
#include "scene/scene.h"

#include <stdexcept>

#include "base/number.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "scene/redraw.h"
#include "scene/render/painter.h"
#include "scene/render/renderer.h"
#include "scene/touch_router.h"

namespace apsis {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
Scene* current_scene = nullptr;

// The side that fits exactly must not lose a unit to rounding.
constexpr double kRoundingSlack = 1e-6;

// Example: a window of 1920 by 1080 gives the scale 1920 / 1366, about 1.4056, so the stage is
// 1079.47 high with a margin of 0.26 above. The corner is cut to 0 and the height to 1079.
Rect letterbox(PixelSize window) {
    const double scale = std::min(1.0 * window.width / Scene::kWidth, 1.0 * window.height / Scene::kHeight);
    // A margin that should be 0 can come out a hair below it, and a bare floor would make that -1.
    const auto cut = [](double value) { return std::floor(value + kRoundingSlack); };
    const Point margin =
        (Point(window.width, window.height) - Point(Scene::kWidth, Scene::kHeight) * scale) / 2;
    const Point corner(cut(margin.x), cut(margin.y));
    // At least one unit each way, even for a window of size 0, because windowToStage() divides by
    // the viewport's size.
    return {corner.x, corner.y, std::max(cut(window.width - margin.x - corner.x), 1.0),
            std::max(cut(window.height - margin.y - corner.y), 1.0)};
}

}  // namespace

Scene::Scene()
    : stage_(make<Stage>(kWidth, kHeight)),
      overlay_(make<Stage>(kWidth, kHeight)),
      touches_(std::make_unique<TouchRouter>(*this)),
      painter_(std::make_unique<Painter>()) {
    Window& window = platform().window();
    if (window.hasGlContext()) {
        renderer_ = std::make_unique<Renderer>(window.keepsPicture());
        painter_->drawTurnedInBands(renderer_->drawsUprightRectanglesFaster());
        painter_->keepScaledPictures(renderer_->copiesPicturesFaster());
    }
    // Comes before the listeners and fitViewport(), since the lambdas below find their object
    // through scene(), which throws while there is none.
    current_scene = this;
    resize_listener_ = window.resized.connect([] { scene().fitViewport(); });
    expose_listener_ = window.exposed.connect([] { scene().forgetPicture(); });
    mouse_listener_ =
        platform().input().mouse.connect([](const MouseInput& input) { scene().touches_->handle(input); });
    fitViewport();
}

// The trees go first, while scene() still answers: TextInput::clearFocus(), for one, disconnects
// from `frame` through it and does nothing once hasScene() is false.
Scene::~Scene() {
    overlay_->dispose();
    stage_->dispose();
    platform().window().resized.disconnect(resize_listener_);
    platform().window().exposed.disconnect(expose_listener_);
    platform().input().mouse.disconnect(mouse_listener_);
    current_scene = nullptr;
}

void Scene::fitViewport() {
    fitViewport(platform().window().size());
}

// The viewport and the scale are both set before `resized` goes out, so its listeners read the new
// values. With a window of 683 by 384 at density 2 the content scale is 683 * 2 / 1366 = 1.
void Scene::fitViewport(PixelSize area) {
    viewport_ = letterbox(area);
    content_scale_ = viewport_.width * platform().window().pixelDensity() / kWidth;
    detail::redraw_requested = true;
    resized.emit();
}

// Both steps are needed: without the flag render() returns early, and without the renderer
// forgetting, the next frame would be compared with a picture that is gone.
void Scene::forgetPicture() {
    detail::redraw_requested = true;
    if (renderer_) renderer_->forgetPicture();
}

// The axes are scaled apart because cutting to whole units can leave them slightly different
// scales. A point in the letterbox gives coordinates outside the stage.
Point Scene::windowToStage(Point point) const {
    return {(point.x - viewport_.x) * kWidth / viewport_.width,
            (point.y - viewport_.y) * kHeight / viewport_.height};
}

Point Scene::stageToWindow(Point point) const {
    return {viewport_.x + point.x * viewport_.width / kWidth,
            viewport_.y + point.y * viewport_.height / kHeight};
}

Point Scene::pointer() const {
    return touches_->pointer();
}

// A stage is hit wherever its descendants are not, so a hit on the overlay itself means that
// nothing of the overlay lies there, and the stage below is asked.
Node* Scene::nodeAt(Point stage_point) {
    Node* above = overlay_->hitTest(stage_point);
    return above && above != overlay_.get() ? above : stage_->hitTest(stage_point);
}

void Scene::advance(double seconds) {
    time_ += seconds;
    tweens_.emit(seconds);
    frame.emit(seconds);
}

ListenerId Scene::tween(Node& owner, double seconds, std::function<void(double)> step,
                        std::function<void()> done) {
    // The listener must know its own id to cancel itself, but connect() returns the id only after
    // the listener is made; the shared slot is filled in afterwards.
    const auto id = std::make_shared<ListenerId>();
    *id = tweens_.connect([id, seconds, step = std::move(step), done = std::move(done),
                           weak_owner = Weak(&owner), elapsed = 0.0](double tick) mutable {
        elapsed += tick;
        // Held through the whole call, so the owner outlives step() and done() even if they drop
        // the last other reference to it.
        const Ref<Node> held = weak_owner.lock();
        // Written as a negation so that a length of 0 or NaN ends on the first tick without
        // reaching the division. A tween of 1 second with ticks of 0.4 passes 0.4, 0.8 and then 1,
        // not 1.2.
        const bool finished = !(elapsed < seconds);
        if (!held || finished) scene().cancelTween(*id);
        if (!held) return;
        step(finished ? 1 : elapsed / seconds);
        if (finished && done) done();
    });
    return *id;
}

void Scene::setBackgroundColor(Color color) {
    background_ = color;
    detail::redraw_requested = true;
}

std::span<const Rect> Scene::draw(bool everything) {
    const Window& window = platform().window();
    const double density = window.pixelDensity();
    // Edges are rounded rather than sizes, so the area meets the letterbox on whole pixels. At
    // density 1.5 a span from 1 to 4 becomes 2 to 6; rounding its width apart would give 5 instead
    // of 4.
    const Rect area =
        Rect::fromEdges(std::round(viewport_.left() * density), std::round(viewport_.top() * density),
                        std::round(viewport_.right() * density), std::round(viewport_.bottom() * density));
    const PixelSize surface = window.drawableSize();

    // A picture of the whole screen paints again what the window shows.
    painter_->beginFrame(surface.width, surface.height, area, stage_->area(), everything);
    painter_->paintTree(*stage_);
    painter_->paintTree(*overlay_);
    // Labels lay themselves out as they are painted; what they ask for then is already in this frame.
    detail::redraw_requested = false;

    const Frame& painted = painter_->endFrame();
    // Counts not named here fall back to 0 before stats_ goes to the renderer.
    stats_ = {.draw_calls = static_cast<int>(painted.screen().batches.size()),
              .quads = painted.screen().quadCount(),
              .layers = static_cast<int>(painted.filtered().size())};
    // A member rather than a local, because the returned span points to it and capture() presents
    // it after draw() has returned.
    whole_surface_ = {0, 0, static_cast<double>(surface.width), static_cast<double>(surface.height)};
    if (!renderer_) return {&whole_surface_, 1};
    return renderer_->render(painted, background_, stats_, everything);
}

bool Scene::isDrawn() const {
    return !detail::redraw_requested || !platform().window().isShown();
}

bool Scene::render() {
    // A hidden window draws nothing, and everything once it is shown again.
    if (!detail::redraw_requested || !platform().window().isShown()) return false;
    const std::span<const Rect> changed = draw(false);
    if (changed.empty()) return false;
    // Without a renderer the whole surface counts as changed, so the result is true although
    // nothing is presented.
    if (renderer_) platform().window().present(changed);
    return true;
}

Pixels Scene::capture() {
    if (!renderer_) return {};
    // draw() clears the flag, but a capture need not reach the window. Putting the flag back lets
    // the next render() still show what was pending.
    const bool was_stale = detail::redraw_requested;
    draw(true);
    detail::redraw_requested = was_stale;
    // Drawn over in place, a window must not go on showing less than what it now holds.
    Window& window = platform().window();
    if (was_stale && window.keepsPicture()) window.present({&whole_surface_, 1});
    return picture();
}

Pixels Scene::picture() const {
    if (!renderer_) return {};
    const PixelSize surface = platform().window().drawableSize();
    return renderer_->readScreen(surface.width, surface.height);
}

std::string Scene::driverInfo() const {
    if (!renderer_) return "none";
    return renderer_->driverInfo() + (platform().window().keepsPicture() ? ", drawn in place" : "");
}

Scene& scene() {
    if (!current_scene) throw std::logic_error("scene: there is none");
    return *current_scene;
}

bool hasScene() {
    return current_scene != nullptr;
}

}  // namespace apsis

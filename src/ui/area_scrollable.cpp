// The scroll area's layers, its limits, and what follows the content: thumb, parallax and tracking.
#include "ui/area_scrollable.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "core/number_util.h"
#include "ui/taps.h"

namespace apsis {

namespace {

// In pixels, both axes summed. Shorter moves leave the parallax layers untouched.
constexpr double kLeastParallaxMove = 0.001;

// One axis after limiting. `hit` is about the far end alone, so stopping at 0 does not set it.
struct AxisLimit {
    double position;
    double overshoot;  // What is left past the far end; never positive.
    bool hit;
};

// `far_end` is positive for a content shorter than the viewport, which then rests at 0.
AxisLimit limitAxis(double position, double far_end, double margin) {
    // With a margin, resting exactly on the limit counts as a hit; without one, only going beyond
    // it does. A viewport of 370 and a content of 1000 give a far end of -630. With a margin of
    // 50, a position of -700 is held at -680 with an overshoot of -50; with no margin it is held
    // at -630 with an overshoot of 0.
    const bool hit = margin > 0 ? position <= far_end - margin : position < far_end;
    const double limited = std::min(hit ? far_end - margin : position, 0.0);
    return {limited, std::min(limited - std::min(far_end, 0.0), 0.0), hit};
}

// Both values are normally negative, so -315 of -630 gives 0.5. A position pulled into the margin
// would give more than 1, hence the clamp. A content that fits exactly has a far end of 0, which
// must not become a divisor.
double scrolledFraction(double position, double far_end) {
    return far_end == 0 ? 0 : zunNumberUtil::clamp(position / far_end);
}

// Layers that start hidden are shown by their first object. A null object changes nothing, so the
// layer stays hidden.
void addAt(UISprite& layer, const Ref<Node>& object, double x, double y) {
    if (!object) return;
    object->setPosition(x, y);
    layer.addChild(object);
    layer.setVisible(true);
}

}  // namespace

Ref<UIAreaScrollable> UIAreaScrollable::create(double ww, double hh, ScrollOptions options) {
    return make<UIAreaScrollable>(ww, hh, std::move(options));
}

// Builds the stack from back to front: parallax layers, then background and content, then the
// transparent overlay that receives the drags, then the buttons. The class overrides `addChild` to
// fill the content, so the area's own parts must be added through `UISprite::addChild`.
UIAreaScrollable::UIAreaScrollable(double ww, double hh, ScrollOptions options)
    : overloads(std::move(options)), viewport_ww(ww), viewport_hh(hh), dummy_overlay_(make<Quad>(ww, hh)) {
    const auto addClippedLayer = [&] {
        const Ref<UISprite> layer = UISprite::create();
        layer->addClipRect(Rect(0, 0, ww, hh));
        UISprite::addChild(layer);
        return layer;
    };
    // Counts down so that index 0, the nearest layer, is added last and covers the farther ones.
    for (int index = MAX_PARALAX_LAYER - 1; index >= 0; --index) {
        content_paralaxes_[index] = addClippedLayer();
        content_paralaxes_[index]->setVisible(false);
    }
    const Ref<UISprite> under_surface = addClippedLayer();
    under_surface->addChild(content_background);
    under_surface->addChild(content_foreground);
    // Invisible, yet touches are listened for here, and the motion code takes this quad's bounds
    // as the viewport's place on the stage.
    dummy_overlay_->setAlpha(0);
    UISprite::addChild(dummy_overlay_);
    // A second clipped surface, above the overlay, so that the overlay does not cover the buttons.
    const Ref<UISprite> over_surface = addClippedLayer();
    over_surface->addChild(content_active);
    content_background->setVisible(false);
    content_active->setVisible(false);
    freezeDimensions(ww, hh);

    over_surface->setTouchable(true);
    content_active->setTouchable(true);
    setTouchable(true);
    Taps::makeTouchableOnStage(this);
    dummy_overlay_->touched.connect(whileAlive(this, &UIAreaScrollable::touchHandler));
    if (overloads.wheel_support) listenToWheel();
}

// Overwrites the object's own touchable setting, so whatever the caller chose before is lost.
void UIAreaScrollable::addChild2content(const Ref<Node>& object) {
    if (!object) return;
    object->setTouchable(false);
    content_foreground->addChild(object);
}

void UIAreaScrollable::addChildAtPos(const Ref<Node>& object, double x, double y) {
    if (object) object->setPosition(x, y);
    addChild2content(object);
}

// The button layer is given the same scroll position as the content, so x and y are in the
// content's space. Unlike content, the object keeps its touchable setting.
void UIAreaScrollable::addButtonAtPos(const Ref<Node>& object, double x, double y) {
    addAt(*content_active, object, x, y);
}

void UIAreaScrollable::addBackgroundAtPos(const Ref<Node>& object, double x, double y) {
    addAt(*content_background, object, x, y);
}

// Layers out of range are pulled in: 0 goes to layer 1 and 9 to layer 5. Layer 1 is stored at
// index 0.
void UIAreaScrollable::addParalaxAtPos(const Ref<Node>& object, double x, double y, int layer) {
    addAt(*content_paralaxes_[std::clamp(layer, 1, MAX_PARALAX_LAYER) - 1], object, x, y);
}

// Replaces an earlier thumb. If no sprite comes of the picture, the old thumb is still removed and
// the area goes on without one.
void UIAreaScrollable::addScrollBar(double pos_xfrac, double pos_yfrac, double pos_xoff, double pos_yoff,
                                    std::string_view refpic_pimpa, double diap_xfrac, double diap_yfrac) {
    unchild(std::exchange(scroll_pimpa, wrapAround(refpic_pimpa, 0, 0, 0.5, 0.5)));
    if (!scroll_pimpa) return;
    // Whole pixels in the area's space. In a viewport of 480 by 370, the fractions 1 and 0 with
    // offsets 10 and 20 start the track at (490, 20), and a vertical run of 0.9 makes it 333 long.
    thumb_track_ = Rect(toInt(viewport_ww * pos_xfrac + pos_xoff), toInt(viewport_hh * pos_yfrac + pos_yoff),
                        toInt(viewport_ww * diap_xfrac), toInt(viewport_hh * diap_yfrac));
    // Added to the area itself; through the overridden `addChild` the thumb would scroll along
    // with the content.
    UISprite::addChild(scroll_pimpa);
    Taps::makeTouchableOnStage(scroll_pimpa);
    scroll_pimpa->setUseHandCursor(true);
    scroll_pimpa->touched.connect(whileAlive(this, &UIAreaScrollable::thumbTouchHandler));
    pinToStage(scroll_pimpa);
    // Puts the new thumb where the present scroll position requires, without waiting for a scroll.
    offsetNormalize();
}

// Measured afresh at each call, so content added later counts from the next scroll on. A fixed
// size replaces the measured one together with its `content_add` extra. The background and button
// layers do not count.
Point UIAreaScrollable::contentSize() const {
    const auto length = [](double fixed, double measured) { return toInt(fixed > 0 ? fixed : measured); };
    const Rect measured = content_foreground->bounds();
    return Point(length(content_fixed_ww, measured.width + overloads.content_add_ww),
                 length(content_fixed_hh, measured.height + overloads.content_add_hh));
}

// The scroll position at which the content's end meets the viewport's end: 370 - 1000 = -630. It
// is positive when the content is the shorter one.
Point UIAreaScrollable::farPosition() const {
    return Point(viewport_ww, viewport_hh) - contentSize();
}

// The route for drags, motions, the wheel and jumps alike: move the content, apply the limits,
// then let parallax and tracking follow the position that resulted.
bool UIAreaScrollable::offsetContent(double x, double y, bool absolut, Forced forced) {
    // A direction that is not enabled gets 0, which as an absolute position puts that axis back at
    // its start.
    const Point move(overloads.horizontal ? toInt(x) : 0, overloads.vertical ? toInt(y) : 0);
    if (forced == Forced::kNo && move == Point()) return false;

    const Point before = content_foreground->position();
    content_foreground->setPosition(absolut ? move : before + move);
    const bool limit_hit = offsetNormalize(forced != Forced::kWithoutMargin);
    // Measured after limiting, so the parallax follows the distance really covered and stands
    // still when the content is stopped by a limit.
    moveParallax(content_foreground->position() - before);
    applyVisibilityTracking();
    return limit_hit;
}

// Moves background, content and buttons to one limited position, then updates the thumb. It can be
// called without a scroll, for instance after the content has changed size.
bool UIAreaScrollable::offsetNormalize(bool allow_rezina) {
    const Point far_end = farPosition();
    // The margin applies to the far end alone; at the start the content stops at 0.
    const Point margin =
        allow_rezina ? Point(overloads.content_rezina_ww, overloads.content_rezina_hh) : Point();
    const AxisLimit x = limitAxis(content_foreground->x(), far_end.x, margin.x);
    const AxisLimit y = limitAxis(content_foreground->y(), far_end.y, margin.y);
    for (const Ref<UISprite>& layer : {content_background, content_foreground, content_active}) {
        layer->setPosition(x.position, y.position);
    }
    placeThumb(far_end);
    // While a finger holds the content, the pull past the far end is left standing. The release
    // clears `press_` and normalizes again, and that starts the spring.
    if (!press_ && (x.overshoot < 0 || y.overshoot < 0)) {
        applyInercia(x.overshoot, y.overshoot, Motion::kSpringBack);
    }
    return (x.hit && overloads.horizontal) || (y.hit && overloads.vertical);
}

void UIAreaScrollable::placeThumb(Point far_end) {
    if (!scroll_pimpa) return;
    const double x = overloads.horizontal ? scrolledFraction(content_foreground->x(), far_end.x) : 0;
    const double y = overloads.vertical ? scrolledFraction(content_foreground->y(), far_end.y) : 0;
    scroll_pimpa->setPosition(thumb_track_.topLeft() +
                              Point(thumb_track_.width * x, thumb_track_.height * y));
}

// Shifts the children and not the layers, so the layers' clip rectangles stay on the viewport.
void UIAreaScrollable::moveParallax(Point change) {
    if (std::abs(change.x) + std::abs(change.y) <= kLeastParallaxMove) return;
    for (int index = 0; index < MAX_PARALAX_LAYER; ++index) {
        // Runs from 1 for index 0 down to 0.2 for index 4. With the default rates a scroll of 100
        // pixels moves the nearest layer by 95 and the farthest by 83.
        const double nearness = 1.0 * (MAX_PARALAX_LAYER - index) / MAX_PARALAX_LAYER;
        const Point move = change * mix(paralax_distances[0], paralax_distances[1], nearness);
        for (const Ref<Node>& child : content_paralaxes_[index]->children()) child->moveBy(move.x, move.y);
    }
}

// The fractions are of the whole content, not of the scrollable length. With a content of 1000 in
// a viewport of 370, 0.5 scrolls to -500, while 1 asks for -1000 and is held at -630. Ruling out
// the margin makes it stop there with no spring-back.
void UIAreaScrollable::setViewportRelative(double xrel, double yrel) {
    const Point size = contentSize();
    offsetContent(-size.x * xrel, -size.y * yrel, true, Forced::kWithoutMargin);
}

// Puts the child's centre at the given fraction of the viewport, as far as the limits permit. A
// centre at 600 in a viewport of 370 scrolls to 185 - 600 = -415. The child's coordinates must be
// those of the content.
void UIAreaScrollable::setViewportOnChild(const Ref<UISprite>& child, double viewp_xrel, double viewp_yrel) {
    if (!child) return;
    offsetContent(viewport_ww * viewp_xrel - child->center_x(), viewport_hh * viewp_yrel - child->center_y(),
                  true, Forced::kWithoutMargin);
}

void UIAreaScrollable::addMovementTracking(int layer_id, const std::vector<Ref<UISprite>>& tracked_sprs,
                                           Point margins, VisibilityHandler onvischange) {
    // Sprites are held weakly, so tracking does not keep them alive. The entry is shared so that a
    // pass in progress can finish with it after it has been replaced.
    movement_tracking_[layer_id] = std::make_shared<const Tracking>(
        Tracking{{tracked_sprs.begin(), tracked_sprs.end()}, margins, std::move(onvischange)});
    applyVisibilityTracking();
}

void UIAreaScrollable::addVisibilityTracking(const std::vector<Ref<UISprite>>& tracked_sprs, Point margins,
                                             VisibilityHandler onvischange) {
    addMovementTracking(0, tracked_sprs, margins, std::move(onvischange));
}

void UIAreaScrollable::applyVisibilityTracking() {
    // A handler may drop the last outside reference to the area, which has to outlive the loop.
    const Ref<UIAreaScrollable> held = this;
    // A copy, since a handler may replace its own entry.
    for (const auto& [layer_id, entry] : std::map(movement_tracking_)) track(layer_id, *entry);
}

// The last state is kept on the sprite under a key for the entry's number. It survives a
// replacement of the entry, so the new handler hears only of sprites whose state differs from the
// one remembered.
void UIAreaScrollable::track(int layer_id, const Tracking& entry) {
    const std::string state_key = fmt::format("__vistrack{}", layer_id);
    const Rect range = Rect(0, 0, viewport_ww, viewport_hh).inflated(entry.margins.x, entry.margins.y);
    for (const Weak<UISprite>& tracked : entry.sprites) {
        const Ref<UISprite> sprite = tracked.lock();
        if (!sprite) continue;
        // The centre in the viewport's space. With a scroll of -20, a sprite 40 high at y 400 has
        // its centre at 400, inside a viewport of 370 widened by 50. A centre exactly on the edge
        // is outside.
        const int x = toInt(sprite->x() + sprite->ww() / 2.0 + content_foreground->x());
        const int y = toInt(sprite->y() + sprite->hh() / 2.0 + content_foreground->y());
        bool in_view = x > range.left() && x < range.right() && y > range.top() && y < range.bottom();
        if (sprite->anydata[state_key].optionalBool() != in_view) {
            const int verdict = entry.onVisibilityChange ? entry.onVisibilityChange(*sprite, in_view) : -1;
            // The overruled value is what gets remembered. If it contradicts the position, the
            // next pass finds a difference again and asks the handler again.
            if (verdict >= 0) in_view = verdict > 0;
            sprite->anydata.set(state_key, in_view);
        }
        // Done on each pass, changed or not, so a visibility set elsewhere on these sprites does
        // not last.
        if (layer_id == 0) sprite->setVisible(in_view);
    }
}

void UIAreaScrollable::dispose() {
    // Clearing the handlers below may release the last reference to this area, if one of them
    // captured it.
    const Ref<UIAreaScrollable> held = this;
    UISprite::dispose();
    overloads.onContentTap = nullptr;
    movement_tracking_.clear();
}

}  // namespace apsis

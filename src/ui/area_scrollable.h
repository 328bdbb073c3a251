// A viewport of a fixed size through which a larger content is dragged, flung or wheeled. Scroll positions
// are whole pixels, 0 at the content's start and negative from there on.
//
//     auto area = UIAreaScrollable::create(480, 370, {.vertical = true, .wheel_support = 1});
//     area->addChildAtPos(text, 0, 30);
//     area->addScrollBar(1, 0, 10, 20, "scroll_position", 1, 0.9);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "display/sprite.h"

namespace apsis {

inline constexpr double MWEEL_FACTOR = 5;

struct ScrollOptions {
    double content_add_hh = 0;  // Added to the content's measured size.
    double content_add_ww = 0;
    double content_rezina_hh = 0;  // How far the content can be pulled past its far end.
    double content_rezina_ww = 0;
    bool horizontal = false;
    Action<TouchEvent&, Point> onContentTap;  // The point is in the content's space.
    bool vertical = false;
    double wheel_factor = MWEEL_FACTOR;   // Pixels to a line of the wheel.
    std::optional<double> wheel_support;  // Multiplies that. The wheel acts wherever the pointer is.
};

class UIAreaScrollable : public UISprite {
public:
    static constexpr int MAX_PARALAX_LAYER = 5;

    enum class Forced { kNo, kNormalize, kWithoutMargin };
    enum class Motion { kNone, kFling, kSpringBack };

    // Told that a sprite has come into view or left it. A result of 0 or more overrules: above 0 is visible.
    using VisibilityHandler = std::function<int(UISprite& sprite, bool visible)>;

    static Ref<UIAreaScrollable> create(double ww, double hh, ScrollOptions options = {});
    UIAreaScrollable(double ww, double hh, ScrollOptions options = {});

    // ---- Filling. The content takes no touches; what must be tapped goes on the button layer.

    void addChild(const Ref<Node>& object) override { addChild2content(object); }
    void addChild2content(const Ref<Node>& object);
    void addChildAtPos(const Ref<Node>& object, double x, double y);
    void addButtonAtPos(const Ref<Node>& object, double x, double y);
    void addBackgroundAtPos(const Ref<Node>& object, double x, double y);
    // Layer 1 is the nearest and fastest. The position is in the viewport as it is scrolled now.
    void addParalaxAtPos(const Ref<Node>& object, double x, double y, int layer);
    // A thumb whose track starts at a point of the viewport and runs over fractions of its size.
    void addScrollBar(double pos_xfrac, double pos_yfrac, double pos_xoff, double pos_yoff,
                      std::string_view refpic_pimpa, double diap_xfrac = 1, double diap_yfrac = 1);

    // ---- Tracking. A sprite is in view while its centre is inside the viewport widened by the margins.

    // Replaces the entry. Entry 0 hides the sprites that are out of view; the others only report.
    void addMovementTracking(int layer_id, const std::vector<Ref<UISprite>>& tracked_sprs, Point margins,
                             VisibilityHandler onvischange = {});
    void addVisibilityTracking(const std::vector<Ref<UISprite>>& tracked_sprs, Point margins,
                               VisibilityHandler onvischange = {});
    void applyVisibilityTracking();

    // ---- Scrolling. Both of the first two tell whether a far limit was hit.

    // Unless forced, (0, 0) does nothing, even as an absolute position.
    bool offsetContent(double x, double y, bool absolut = false, Forced forced = Forced::kNo);
    bool offsetNormalize(bool allow_rezina = true);
    // (0, 1) shows the end of a vertical list.
    void setViewportRelative(double xrel, double yrel);
    void setViewportOnChild(const Ref<UISprite>& child, double viewp_xrel = 0.5, double viewp_yrel = 0.5);
    // A fling takes a speed and a spring-back the distance to undo. A fling never replaces a spring-back.
    void applyInercia(double vx, double vy, Motion inercia_mode);
    // Also true from a fling until the next release.
    bool isHandlingTouch() const { return press_ || fling_; }

    void touchHandler(TouchEvent& event);
    void thumbTouchHandler(TouchEvent& event);
    // A positive number of lines moves towards the content's start.
    void wheelHandler(double delta);

    void dispose() override;

    ScrollOptions overloads;
    const double viewport_ww;
    const double viewport_hh;
    double content_fixed_ww = 0;  // Above 0, these replace the content's measured size.
    double content_fixed_hh = 0;
    std::array<double, 2> paralax_distances = {0.8, 0.95};  // The parallax rates lie between these.

    const Ref<UISprite> content_background = UISprite::create();
    const Ref<UISprite> content_foreground = UISprite::create();  // Its position is the scroll position.
    const Ref<UISprite> content_active = UISprite::create();
    Ref<UISprite> scroll_pimpa;

private:
    struct Drag {
        Point point;   // Where the press was, on the stage.
        Point origin;  // Where the dragged thing stood then.
        bool is_tap = true;
    };

    struct ActiveMotion {
        Point value;
        Motion mode;
    };

    struct Tracking {
        std::vector<Weak<UISprite>> sprites;
        Point margins;
        VisibilityHandler onVisibilityChange;
    };

    Point contentSize() const;
    Point farPosition() const;
    void placeThumb(Point far_end);
    void moveParallax(Point change);
    void track(int layer_id, const Tracking& entry);
    void listenToWheel();
    void dragTo(Point point);
    void release(TouchEvent& event);
    bool stepMotion();

    std::array<Ref<UISprite>, MAX_PARALAX_LAYER> content_paralaxes_;
    Ref<Quad> dummy_overlay_;
    Rect thumb_track_;
    std::map<int, std::shared_ptr<const Tracking>> movement_tracking_;
    std::optional<Drag> press_;
    std::optional<Drag> thumb_press_;
    std::optional<Point> fling_;
    std::int64_t last_move_ms_ = 0;
    std::optional<ActiveMotion> motion_;
    int motion_generation_ = 0;
};

}  // namespace apsis

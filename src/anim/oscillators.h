// Value oscillators: a number that moves between two bounds by a fixed step a frame, up while active and down
// while not, and is written into a node. They make hover highlights and pulses.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "base/placement.h"
#include "base/ref.h"
#include "core/functor.h"
#include "core/interfaces.h"

namespace apsis {

class ColorFilter;
class UISprite;

// Speeds are frames a stroke.
constexpr int kDefaultOscillatorSpeed = 5;

// The pace that buttons and flickering decorations share. The skin may change it.
struct PulseSettings {
    int highlight_pingpong_speed = 25;
};
PulseSettings& pulseSettings();

struct OscillatorParams {
    std::optional<double> hi_factor;  // the two bounds count only together
    std::optional<double> low_factor;
    std::optional<int> speed;
};

// Drives the node's alpha. A moving oscillator keeps itself alive; it holds its node weakly, so the node may
// own it, and ends when the node is disposed.
class MCTransformer : public RefCounted, public IFinalizable {
public:
    static constexpr double kKeepBound = -1;

    explicit MCTransformer(double const_from = 0, double const_to = 1, int speed = kDefaultOscillatorSpeed);

    void set_speed(int speed = kDefaultOscillatorSpeed);
    virtual bool set_target(Ref<UISprite> target, const OscillatorParams& params = {});
    void set_range(double low = kKeepBound, double hi = kKeepBound, int frames_down = kDefaultOscillatorSpeed,
                   int frames_up = kDefaultOscillatorSpeed);
    // Turns round at each bound; with a positive count, rests at the low one after that many pulses.
    void set_PingPong(bool on, int autostopafter = -1);
    // Acts only on a change.
    void set_isActive(bool on);
    // Called with true at the top, and with false as the following descent begins.
    void set_onfinish(std::function<void(bool at_top)> callback);
    bool activate();
    bool deactivate();
    // Ends the oscillator for good.
    void finalize(bool include_all_childs) override;

    bool isActive() const { return is_active_; }
    bool isMoving() const { return in_frame_; }

    double next_val;

protected:
    virtual void frame_apply(UISprite& node);
    // Null once the node is gone or the oscillator finalized.
    Ref<UISprite> target() const;

private:
    bool run(bool upward);
    void frame_set();
    void frame_rem();
    void frame_handler();
    void report(bool at_top);
    void applyValue();
    void clearTimer();

    double low_;
    double hi_;
    double to_low_ = 0;
    double to_hi_ = 0;
    bool is_active_ = false;
    bool in_frame_ = false;
    bool is_pingpong_ = false;
    int pingpong_autostop_ = -1;
    std::function<void(bool)> on_finish_;
    bool on_finish_activated_ = false;
    TimerId timeout_ef_ = 0;
    Weak<UISprite> target_;
};

// Drives the node's brightness (0 is unchanged) through a colour filter. Ends when the node leaves the
// stage.
class MCTransformer_clm final : public MCTransformer {
public:
    using MCTransformer::MCTransformer;

    bool set_target(Ref<UISprite> target, const OscillatorParams& params = {}) override;
    void finalize(bool include_all_childs) override;

    bool reuse_present = false;  // keep the filter while resting at the low bound

private:
    void frame_apply(UISprite& node) override;

    Ref<ColorFilter> filter_;  // kept while off the node, so that a pulse allocates nothing
};

struct OverlayOptions {
    Placement ppos;
    int speed = kDefaultOscillatorSpeed;
    double xoff = 0;
    double yoff = 0;
};

// Fades a picture in over the node.
class MCTransformer_img final : public MCTransformer {
public:
    explicit MCTransformer_img(std::string_view respic, const OverlayOptions& ovl = {});

    void finalize(bool include_all_childs) override;

private:
    void frame_apply(UISprite& node) override;

    Ref<UISprite> img_spr_;
    OverlayOptions options_;
};

struct OffsetOscillatorParams {
    int spd = kDefaultOscillatorSpeed;
    int xoff = 0;
    int yoff = 0;
};

// Moves the node by up to (xoff, yoff) from the whole pixel where it stood when first applied.
class MCTransformer_xy final : public MCTransformer {
public:
    explicit MCTransformer_xy(const OffsetOscillatorParams& params = {});

    int xoff;
    int yoff;

private:
    void frame_apply(UISprite& node) override;

    std::optional<Point> initial_position_;
};

struct ScaleOscillatorParams {
    double scale_wh = 1;
    int spd = kDefaultOscillatorSpeed;
};

// Scales the node from the scale it had when first applied. An axis whose goal is 1 is left alone.
class MCTransformer_wh final : public MCTransformer {
public:
    explicit MCTransformer_wh(const ScaleOscillatorParams& params = {});

    double scale_w;
    double scale_h;

private:
    void frame_apply(UISprite& node) override;

    std::optional<Point> initial_scale_;
};

}  // namespace apsis

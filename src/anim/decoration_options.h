// Options of the motions that keep a sprite alive while it is on screen (see basic_anims.h).
// Times are seconds unless said otherwise, angles radians. Fields are in alphabetical order.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "anim/interval.h"
#include "anim/track.h"

namespace apsis {

struct WavesOptions {
    std::string a_tag;  // in place of the library's tag, so that `removeAnims` spares the waves
    bool easing_in = false;
    AnimProperty property = PROPERTY_ALPHA;
    // Short for the scale and the two offsets as the property; the last one set wins.
    bool wave_size = false;
    bool wave_x = false;
    bool wave_y = false;
};

struct UpDownOptions {
    bool patchold = false;  // a running bob that was started with this flag just takes the new offsets
    bool xease_none = false;
    bool yease_none = false;
};

// Speeds are frames a stroke. Only a sprite's first flicker reads the range and `reuse_present`.
struct FlickerOptions {
    int autostop = -1;                            // pulses; -1 is without end
    std::optional<double> highlight;              // 0.1
    std::optional<int> highlight_pingpong_speed;  // as the buttons' pulse
    double lowlight = 0;                          // read only with `highlight`
    bool reuse_present = false;                   // keep the filter when at rest
};

// A sprite's first press decides for good between scaling (`scale_wh` given) and moving.
struct PressOptions {
    int autostop = -1;        // pulses; -1 is without end
    int pingpong_speed = 25;  // frames a stroke
    std::optional<double> scale_wh;
    int xoff = 0;
    int yoff = 0;
};

struct ShakeOptions {
    int delay = 0;        // ms
    bool forced = false;  // also while another shake runs
    int timestep = 100;   // ms
    Interval xoff_ft;
    Interval yoff_ft;
};

// Frequencies and phases of a wandering path; drawn at random when not given.
using WanderCoefficients = std::array<double, 8>;

enum class AutoOrient { None, Heading, Spin, Sway };

// While gliding onto its path a sprite is also carried by (dx, dy), within `fraction` of the glide.
struct GlidePush {
    double dx = 0;
    double dy = 0;
    double fraction = 1;
};

struct SinflyOptions {
    AutoOrient auto_orient = AutoOrient::None;
    std::string auto_stopflag;  // a key of the sprite's anydata: true ends the drift, false holds it
    std::optional<GlidePush> blend_dir;
    double blend_time = 0;  // the glide from the start onto the path
    Interval hh_ft;         // the path's range of y
    std::optional<WanderCoefficients> koeffs;
    std::function<bool(UISprite&)> onStep;  // after each move; true ends the drift
    double speed = 0.1;                     // of the path's parameter, a step
    double spherize = 0;                    // pushes the path toward the edges of its box
    // Asked before each move; it may shift the path's ranges of x and y.
    std::function<void(Interval& x_range, Interval& y_range)> steer;
    int step_ms = 30;
    double time = 0;  // the path's first parameter
    // With `vx_ft` the path is one of velocities, and the glide starts from the velocity (vx, vy).
    double vx = 0;
    Interval vx_ft;
    double vy = 0;
    Interval vy_ft;
    Interval ww_ft;  // the path's range of x
};

// The pairs run from the top of the orbit to its bottom.
struct OrbitOptions {
    Interval alpha_minmax = {1, 1};
    Interval size_minmax = {1, 0.1};
    int ttl_shift = 0;
};

struct FollowOptions {
    std::string auto_stopflag;  // a key of the target's anydata: any value there means that it is lost
    double fracstep = 0.7;      // the share of the distance covered a step
    std::optional<double> rotation_offset;  // turn with the target
    bool sinflow = false;                   // wobble around the target
    std::optional<WanderCoefficients> sinflow_koeffs;
    double sinflow_speed = 0.1;
    std::array<double, 4> sinflow_wh = {-10, 10, -10, 10};  // the range of x, then of y
    double time = 0;                                        // the wobble's first parameter
    int timestep = 33;                                      // ms
};

struct VflOptions {
    bool absolute = false;  // x and y are positions, not offsets
    bool die = false;
    bool invert = false;
    bool loop = false;
    std::optional<double> sx_mul;  // the sprite's own scale
    std::optional<double> sy_mul;
    double time_mul = 1;
    double time_offset = 0;
    double x_mul = 1;
    double y_mul = 1;
};

}  // namespace apsis

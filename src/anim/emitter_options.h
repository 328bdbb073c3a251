// Options of the decorations that spawn short-lived pictures around a sprite (see basic_anims.h).
// Fields are in alphabetical order; those in `_ft` are ranges that a value is drawn from.
#pragma once

#include <optional>
#include <string>

#include "anim/interval.h"
#include "base/geometry.h"
#include "base/ref.h"

namespace apsis {

class UISprite;

struct GlintOptions {
    double alpha = 1;
    double delay = 4;         // seconds between sweeps
    Interval range = {0, 1};  // of the sweep, in fractions of the sprite's width
    std::string refpic;
    double time = 2;  // seconds a sweep
};

struct BorderFlowsOptions {
    std::optional<Rect> bounds;  // the sprite's logical box
    int density = 5;             // sparks a step
    int fps_limit = 0;
    bool onparent = false;  // sparks go into the sprite's parent
    bool ontop = false;     // above the other children, not below
    double spark_ttl = 1;   // seconds
    Interval spd_add;       // added to the travel on each axis
    double spd_mul = 0.1;   // travel as a share of the distance from the middle
    int timestep = 40;      // ms
};

// One kind of particle of `decorateWithFlows`.
struct ParticleSet {
    Interval interval_ft;  // least gap in ms since the sprite's last throttled particle
    Interval lifetime_ft;  // ms; a particle of no lifetime stays for good
    double max_alpha = 1;
    std::optional<int> prob;  // percent
    std::string respic;
    Interval rot_ft;
    Interval scale_ft1;  // at birth
    Interval scale_ft2;  // at death
    Interval x_ft;       // replaces the position
    Interval xdist_ft;   // travel over the lifetime
    Interval xoff_ft;    // is added to the position
    Interval y_ft;
    Interval ydist_ft;
    Interval yoff_ft;
};

struct FlowsOptions {
    double auto_mindist = 0;    // least distance from the last particle
    bool auto_orient = false;   // particles face along the trail
    std::string auto_stopflag;  // a key of the sprite's anydata: any value there ends the emitter
    int fps_limit = 0;
    Ref<UISprite> partikle_layer;       // the sprite itself; the emitter ends with the layer
    int partikle_lifetime = 300;        // ms
    Point partikle_whrel = {0.5, 0.5};  // where in the sprite's bounds particles start
    std::optional<int> timelimit_ms;
    int timestep = 100;          // ms
    int timestep_partikles = 5;  // attempts a step
};

struct TransferOptions {
    int dir = 1;                 // positive: toward the first point; else away from it
    double dist_factor = 0.003;  // seconds of flight a pixel
    int gen_speed = 200;         // ms between particles
    int max_partikles = -1;      // -1 is without end
    double scale = 1;
    std::optional<double> time;  // replaces the time from `dist_factor`
};

}  // namespace apsis

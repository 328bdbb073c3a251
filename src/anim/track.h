// A track of the keyframe animator: the timed values of one property of a node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"

namespace apsis {

class UISprite;
class zunTimelineAnimation;

// What a track's value does to the node.
enum AnimProperty : std::uint8_t {
    PROPERTY_X,
    PROPERTY_Y,
    PROPERTY_R,  // radians
    PROPERTY_W,
    PROPERTY_H,
    PROPERTY_ALPHA,
    PROPERTY_SCALE,
    PROPERTY_SCALE_X,
    PROPERTY_SCALE_Y,
    PROPERTY_VISIBLE,  // above 0.5

    // Added to the value that the node had when the animation started.
    PROPERTY_X_REL,
    PROPERTY_Y_REL,
    PROPERTY_R_REL,
    PROPERTY_ALPHA_REL,
    PROPERTY_PIVOT_X_REL,
    PROPERTY_PIVOT_Y_REL,

    // Added to the node's value on every applied frame.
    PROPERTY_X_SPEED,
    PROPERTY_Y_SPEED,
    PROPERTY_R_SPEED,
    PROPERTY_W_SPEED,
    PROPERTY_H_SPEED,

    // The shown fraction of the node. I: from the far edge. C: of its drawn bounds, not its logical size.
    PROPERTY_SLIDER_X,
    PROPERTY_SLIDER_XI,
    PROPERTY_SLIDER_XC,
    PROPERTY_SLIDER_XCI,
    PROPERTY_SLIDER_Y,
    PROPERTY_SLIDER_YI,

    PROPERTY_ANMFRAME_W,  // the number of a frame in a horizontal strip; see PointOptions::frames

    // These keep time and apply nothing.
    PROPERTY_ATLASPOS,
    PROPERTY_NONE,

    PROPERTY_SW = PROPERTY_SCALE_X,
    PROPERTY_SH = PROPERTY_SCALE_Y,
};

// What happens when a track reaches an entry.
enum MarkerFlag : std::uint8_t {
    FLAG_NONE = 0,   // a plain point
    FLAG_STOP = 1,   // the whole animation stops
    FLAG_DESTR = 2,  // the whole animation stops and its node is removed
    FLAG_PAUSE = 4,  // reserved: nothing adds it or acts on it
    FLAG_JUMP = 8,   // this track alone starts again
};

// Settings of the segment that begins at a point.
struct PointOptions {
    int frames = 1;         // length of the strip, for PROPERTY_ANMFRAME_W
    Lerper lerp = nullptr;  // replaces the track's interpolator
    LerpParams lerp_params;
};

// A point or a marker of a track.
struct TrackEntry {
    double time = 0;  // seconds from the track's start
    double value = 0;
    MarkerFlag act_flag = FLAG_NONE;
    double set_time = 0;  // of a jump: milliseconds to wait before the track runs again
    PointOptions ovl;
};

// The segment that ends at entry `index`, and how far along it the time is.
struct TrackPosition {
    std::size_t index = 0;
    double ratio = 1;
};

using OnAnimationStop = std::function<void(zunTimelineAnimation&)>;

struct Track {
    AnimProperty property = PROPERTY_NONE;
    std::vector<TrackEntry> entries;  // in ascending time; never empty
    double creation_time = 0;         // the track's time 0 on the millisecond clock
    double initial_value = 0;         // what a relative track adds its value to
    Lerper lerp = DefaultLerper;
    LerpParams lerp_params;
    double time_shift = 0;  // seconds into the track at which it begins
    OnAnimationStop on_stop;

    // Sets the clock going and takes from the node whatever the track starts from.
    void start(const UISprite& node, double now_ms);

    // Before the first entry that entry holds; from the last entry's time on, the last.
    TrackPosition findPosInTimeline(double seconds, bool stop_before_markers) const;

    // Writes the value at a position, which must not be a marker, into the node.
    void apply(UISprite& node, TrackPosition position) const;
};

// Writes a value of the track's property into the node.
void DefaultApply(const Track& track, UISprite& node, double value, const PointOptions& segment);

}  // namespace apsis

/*
 * Turns a time into a place on a track and writes the value found there to a sprite. `start` comes
 * first, as it fixes the moment the track counts from and the base of relative properties. After
 * that a search by time gives an entry and a ratio, `apply` interpolates from the entry before it,
 * and `DefaultApply` picks the setter by property. All of this relies on at least one entry and on
 * ascending times.
 */
#include "anim/track.h"

#include <algorithm>
#include <optional>

#include "base/clock.h"
#include "base/number.h"
#include "display/sprite.h"

namespace apsis {
namespace {

// The node's value of a property whose track moves on from it when its first point comes later than 0.
std::optional<double> absoluteValue(AnimProperty property, const UISprite& node) {
    switch (property) {
        case PROPERTY_X: return node.x();
        case PROPERTY_Y: return node.y();
        case PROPERTY_R: return node.rotation();
        case PROPERTY_W: return node.width();
        case PROPERTY_H: return node.height();
        case PROPERTY_ALPHA: return node.alpha();
        default: return std::nullopt;
    }
}

// Read once, at the start: a relative track writes base plus value each time, so it overrides
// moves that other code makes meanwhile.
double relativeBase(AnimProperty property, const UISprite& node) {
    switch (property) {
        case PROPERTY_X_REL: return node.x();
        case PROPERTY_Y_REL: return node.y();
        case PROPERTY_R_REL: return node.rotation();
        case PROPERTY_ALPHA_REL: return node.alpha();
        case PROPERTY_PIVOT_X_REL: return node.pivotX();
        case PROPERTY_PIVOT_Y_REL: return node.pivotY();
        default: return 0;
    }
}

}  // namespace

void Track::start(const UISprite& node, double now_ms) {
    // A shift of 0.2 s at a clock of 1000 ms gives 800, so the track begins 0.2 s in.
    creation_time = now_ms - time_shift * kMsPerSecond;
    initial_value = relativeBase(property, node);
    if (entries.front().time == 0) return;
    // An alpha track with the single point 0 at 0.5 s, on a node with alpha 1, becomes 1 at 0 and
    // 0 at 0.5.
    if (const auto current = absoluteValue(property, node))
        entries.insert(entries.begin(), {.time = 0, .value = *current});
}

// The index names the entry being approached: with points at 0, 0.5 and 1, a time of 0.75 gives
// index 2 and ratio 0.5. Entries whose time equals `seconds` are passed, so of several at one time
// the last wins, which lets a marker be reached, and the division never meets a zero span.
TrackPosition Track::findPosInTimeline(double seconds, bool stop_before_markers) const {
    TrackPosition position;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const TrackEntry& entry = entries[index];
        if (stop_before_markers && entry.act_flag != FLAG_NONE) break;
        position.index = index;
        if (entry.time <= seconds) continue;
        if (index == 0) return {0, 0};
        const double begin = entries[index - 1].time;
        return {index, std::clamp((seconds - begin) / (entry.time - begin), 0.0, 1.0)};
    }
    return position;
}

// A segment takes its options from the point it leaves, and a lerper given there goes before the
// track's. At index 0 both ends are the same entry, so its own value is held.
void Track::apply(UISprite& node, TrackPosition position) const {
    const TrackEntry& to = entries[position.index];
    const TrackEntry& from = position.index > 0 ? entries[position.index - 1] : to;
    const double value = from.ovl.lerp
                             ? from.ovl.lerp(position.ratio, from.value, to.value, from.ovl.lerp_params)
                             : lerp(position.ratio, from.value, to.value, lerp_params);
    DefaultApply(*this, node, value, from.ovl);
}

void DefaultApply(const Track& track, UISprite& node, double value, const PointOptions& segment) {
    const double relative = track.initial_value + value;
    switch (track.property) {
        case PROPERTY_X: return node.setX(value);
        case PROPERTY_Y: return node.setY(value);
        case PROPERTY_R: return node.setRotation(value);
        case PROPERTY_W: return node.setWidth(value);
        case PROPERTY_H: return node.setHeight(value);
        case PROPERTY_ALPHA: return node.setAlpha(value);
        case PROPERTY_SCALE: return node.setScale(value);
        case PROPERTY_SCALE_X: return node.setScaleX(value);
        case PROPERTY_SCALE_Y: return node.setScaleY(value);
        case PROPERTY_VISIBLE: return node.setVisible(value > 0.5);
        case PROPERTY_X_REL: return node.setX(relative);
        case PROPERTY_Y_REL: return node.setY(relative);
        case PROPERTY_R_REL: return node.setRotation(relative);
        case PROPERTY_ALPHA_REL: return node.setAlpha(relative);
        case PROPERTY_PIVOT_X_REL: return node.setPivotX(relative);
        case PROPERTY_PIVOT_Y_REL: return node.setPivotY(relative);
        // Speeds are added once per applied frame, not per second: 2 moves the node 120 pixels in
        // 60 applied frames, and a frame limit slows it down.
        case PROPERTY_X_SPEED: return node.setX(node.x() + value);
        case PROPERTY_Y_SPEED: return node.setY(node.y() + value);
        case PROPERTY_R_SPEED: return node.setRotation(node.rotation() + value);
        case PROPERTY_W_SPEED: return node.setWidth(node.width() + value);
        case PROPERTY_H_SPEED: return node.setHeight(node.height() + value);
        case PROPERTY_SLIDER_X: return node.addHmask(value, true, false);
        case PROPERTY_SLIDER_XI: return node.addHmask(value, false, false);
        case PROPERTY_SLIDER_XC: return node.addHmask(value, true, true);
        case PROPERTY_SLIDER_XCI: return node.addHmask(value, false, true);
        case PROPERTY_SLIDER_Y: return node.addVmask(value, true);
        case PROPERTY_SLIDER_YI: return node.addVmask(value, false);
        case PROPERTY_ANMFRAME_W: return node.addAMaskFrame(toInt(value), 0, segment.frames, 1, true);
        // These write nothing; a PROPERTY_NONE track serves to carry a marker.
        case PROPERTY_ATLASPOS:
        case PROPERTY_NONE: return;
    }
}

}  // namespace apsis

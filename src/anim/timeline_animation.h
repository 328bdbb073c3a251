// The keyframe animator: moves one node along timed tracks, one track a property.
//
//     zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG)
//         ->addTrack(PROPERTY_Y_REL, {{0, 0}, {0.5, -15}}, DefaultLerper_EaseOut)
//         .addTrack(PROPERTY_ALPHA, {{0, 1}, {0.5, 0}})
//         .addSelfdestruction()
//         .playOn(sprite);
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/track.h"
#include "base/ref.h"
#include "core/functor.h"

namespace apsis {

// A value at a time in seconds.
struct Keyframe {
    // A template, so that pixel counts and other integers can stand in the braces.
    template <class Time, class Number>
    constexpr Keyframe(Time at, Number number) : time(at), value(number) {}

    double time;
    double value;
};

// A running animation keeps itself and its node alive; hold a reference only to patch, blend or stop it.
// Tagged animations stop when their node first leaves the stage, and all stop once it is disposed. While the
// node is invisible nothing is applied, but the clock runs on.
class zunTimelineAnimation final : public RefCounted {
public:
    // Names a track; none means the longest (for `setPhase`, all of them).
    using TrackChoice = std::optional<AnimProperty>;

    struct LongestTrack {
        AnimProperty prop = PROPERTY_NONE;  // none when no point lies after time 0
        double timeline = 0;
    };

    // An empty tag is no tag.
    explicit zunTimelineAnimation(std::string_view a_tag = {}, bool precise = false);
    ~zunTimelineAnimation() override;
    static Ref<zunTimelineAnimation> create(std::string_view a_tag = {}, bool precise = false);

    // Building. Points of a track come in ascending time. X, Y, R, W, H and ALPHA tracks that begin later
    // than 0 move there from the node's own value; all others hold their first value until then.
    zunTimelineAnimation& addPoint(AnimProperty prop, double time, double value,
                                   const PointOptions& ovl = {});
    zunTimelineAnimation& addTrack(AnimProperty prop, std::initializer_list<Keyframe> points,
                                   Lerper lerp = DefaultLerper);

    // Markers go at the end of a track. An animation without any stops at the end of its longest track.
    zunTimelineAnimation& addStop(TrackChoice prop = {});
    zunTimelineAnimation& addSelfdestruction(TrackChoice prop = {}, bool on_any_stop = true);
    zunTimelineAnimation& addJump(TrackChoice prop, double wait_ms = 0);

    // These three ignore a track that has no points yet.
    zunTimelineAnimation& setLerp(AnimProperty prop, Lerper method, const LerpParams& lerp_params = {});
    zunTimelineAnimation& setOnStop(AnimProperty prop, OnAnimationStop callback);
    zunTimelineAnimation& setPhase(TrackChoice prop, double seconds);

    zunTimelineAnimation& addOnStop(OnAnimationStop callback);
    // Runs the whole animation that far ahead.
    zunTimelineAnimation& setTimeshift(double seconds);
    // Takes `other` off the clock and eases the node from its motion into this one's, then stops it.
    bool blendWithAnimation(Ref<zunTimelineAnimation> other, double seconds);

    // The first values show on the next frame.
    bool startOn(Ref<UISprite> node, bool stop_previous_by_tag = false);
    // `startOn` and `tick`: the first values show at once.
    bool playOn(Ref<UISprite> node, bool stop_previous_by_tag = false);
    void tick();
    // For good: a stopped animation has no tracks.
    void stop(bool allow_selfdestruct = true);
    // Leaves the animation active, to be ticked by whoever holds it.
    void detachFromClock();

    bool isActive() const { return static_cast<bool>(target_); }
    const Ref<UISprite>& target() const { return target_; }
    const std::string& tag() const { return anim_tag_; }
    // The values of its points may be changed while the animation runs.
    Track* track(AnimProperty prop);
    LongestTrack findLongestProp() const;
    std::string toString() const;

    static int getActiveAnimationsByTag(std::string_view tag);
    // For these two an empty tag means every tagged animation of the node.
    static std::vector<Ref<zunTimelineAnimation>> getAllByTag(Ref<UISprite> node, std::string_view tag = {});
    static int stopAllByTag(Ref<UISprite> node, std::string_view tag = {}, bool allow_selfdestruct = true);

    bool isPrecise = false;           // any stop first lands every track on its final value
    bool selfDestructOnStop = false;  // any stop that allows it removes the node
    int fpsLimit = 0;                 // applied frames a second at most; 0 is no limit

private:
    enum class Phase { Built, Running, Stopped };

    zunTimelineAnimation& addMarker(TrackChoice prop, MarkerFlag flag, double set_time);
    bool takeFrame(double clock_ms);
    void applyTracks(double clock_ms);
    void landOnFinalValues();
    void applyBlend(double clock_ms);
    void dropBlend();
    void runStopCallbacks();

    Phase phase_ = Phase::Built;
    Ref<UISprite> target_;
    std::vector<Track> timeline_;
    double timeshift_ms_ = 0;
    double fps_limit_next_ts_ = 0;
    Ref<zunTimelineAnimation> blend_partner_;
    double blend_start_ms_ = 0;
    double blend_duration_ms_ = 0;
    TimerId timeout_ef_ = 0;
    unsigned id_ = 0;
    bool has_marker_ = false;
    std::vector<OnAnimationStop> on_animation_stop_;
    std::string anim_tag_;
    std::string debug_name_;
};

}  // namespace apsis

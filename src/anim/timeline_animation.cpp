/*
 * Drives a sprite's properties along keyframes by the clock until a marker or a caller ends the
 * motion. The building calls append points and markers to tracks; starting ties the animation to
 * its node, records the start of each track and sets a timer that ticks every frame. A tick looks
 * up each track's place from the elapsed time, so skipped frames do not slow the motion, and in a
 * blend it ticks the partner as well. Every ending goes through `stop`, which undoes what starting
 * set up: the timer, the entry in the node's list and the count kept for the tag.
 */
#include "anim/timeline_animation.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/number.h"
#include "core/diagnostics.h"
#include "core/functor.h"
#include "core/time_util.h"
#include "display/sprite.h"

namespace apsis {
namespace {

constexpr std::string_view kClassName = "zunTimelineAnimation";

// What the animator attaches to every node that it has run on.
struct NodeAnimations {
    // Weak, so the list keeps no animation alive. An animation can die without leaving the list,
    // which is why readers must lock each entry.
    std::vector<Weak<zunTimelineAnimation>> active_anims;  // the tagged ones
    // Never cleared: a node that is moved to another parent more than once keeps its animations.
    bool stops_on_removal = false;
};

// What a blend mixes.
struct Pose {
    double x, y, alpha, scale_x, scale_y, rotation;
};

Pose poseOf(const UISprite& node) {
    return {node.x(), node.y(), node.alpha(), node.scaleX(), node.scaleY(), node.rotation()};
}

// Only these six values are mixed. A pivot or mask that both animations move keeps what the
// partner wrote, since the partner is ticked second.
void setMixedPose(UISprite& node, double ratio, const Pose& from, const Pose& to) {
    const auto mixed = [&](double Pose::* field) { return mix(from.*field, to.*field, ratio); };
    node.setX(mixed(&Pose::x));
    node.setY(mixed(&Pose::y));
    node.setAlpha(mixed(&Pose::alpha));
    node.setScaleX(mixed(&Pose::scale_x));
    node.setScaleY(mixed(&Pose::scale_y));
    node.setRotation(mixed(&Pose::rotation));
}

double clockMs() {
    return static_cast<double>(zunTimeUtil::getTickMs());
}

std::map<std::string, int, std::less<>>& runningByTag() {
    // Never destroyed, since the timer queue may release animations as the process exits.
    static auto& counts = *new std::map<std::string, int, std::less<>>;
    return counts;
}

// The flag lets the handler be added once a node, however many animations run on it. Untagged
// animations are not in the node's list, so the handler does not reach them.
void stopTaggedOnRemoval(UISprite& node) {
    if (std::exchange(node.attachment<NodeAnimations>().stops_on_removal, true)) return;
    node.addOnRemovedFromStage([](UISprite& removed) { zunTimelineAnimation::stopAllByTag(&removed); });
}

}  // namespace

zunTimelineAnimation::zunTimelineAnimation(std::string_view a_tag, bool precise)
    : isPrecise(precise), anim_tag_(a_tag), debug_name_(a_tag.empty() ? kClassName : a_tag) {
    static zunRefCounter debug_refs{std::string(kClassName)};
    debug_refs.watch(this);
}

// `stop` clears the target after lowering the count, so the count falls once for each start,
// either there or here.
zunTimelineAnimation::~zunTimelineAnimation() {
    // One that was detached from the clock can be dropped without ever being stopped.
    if (isActive() && !anim_tag_.empty()) --runningByTag()[anim_tag_];
}

Ref<zunTimelineAnimation> zunTimelineAnimation::create(std::string_view a_tag, bool precise) {
    return make<zunTimelineAnimation>(a_tag, precise);
}

// ---- Building

Track* zunTimelineAnimation::track(AnimProperty prop) {
    // The pointer goes stale when a point opens a new track, as the vector may move, and when
    // `stop` clears the tracks.
    for (Track& track : timeline_) {
        if (track.property == prop) return &track;
    }
    return nullptr;
}

zunTimelineAnimation& zunTimelineAnimation::addPoint(AnimProperty prop, double time, double value,
                                                     const PointOptions& ovl) {
    Track* found = track(prop);
    if (!found) found = &timeline_.emplace_back(Track{.property = prop});
    found->entries.push_back({.time = time, .value = value, .ovl = ovl});
    return *this;
}

// The lerper is set last because `setLerp` ignores a track without points. A second call for the
// same property appends its points and replaces the lerper of the whole track.
zunTimelineAnimation& zunTimelineAnimation::addTrack(AnimProperty prop,
                                                     std::initializer_list<Keyframe> points, Lerper lerp) {
    for (const Keyframe& point : points) addPoint(prop, point.time, point.value);
    return setLerp(prop, lerp);
}

// The marker copies the time and value of the last point, so it is reached as soon as that point's
// time is up: after points at 0 and 0.5 it sits at 0.5. If no point lies after 0, the marker goes
// to a track of PROPERTY_NONE, which moves nothing.
zunTimelineAnimation& zunTimelineAnimation::addMarker(TrackChoice choice, MarkerFlag flag, double set_time) {
    const AnimProperty prop = choice ? *choice : findLongestProp().prop;
    if (!track(prop)) addPoint(prop, 0, 0);
    std::vector<TrackEntry>& entries = track(prop)->entries;
    entries.push_back(
        {.time = entries.back().time, .value = entries.back().value, .act_flag = flag, .set_time = set_time});
    has_marker_ = true;
    return *this;
}

zunTimelineAnimation& zunTimelineAnimation::addStop(TrackChoice prop) {
    return addMarker(prop, FLAG_STOP, 0);
}

// Passing false does not withdraw an earlier true. It also spares the node only on other stops:
// reaching the marker itself still removes it.
zunTimelineAnimation& zunTimelineAnimation::addSelfdestruction(TrackChoice prop, bool on_any_stop) {
    selfDestructOnStop |= on_any_stop;
    return addMarker(prop, FLAG_DESTR, 0);
}

zunTimelineAnimation& zunTimelineAnimation::addJump(TrackChoice prop, double wait_ms) {
    return addMarker(prop, FLAG_JUMP, wait_ms);
}

zunTimelineAnimation& zunTimelineAnimation::setLerp(AnimProperty prop, Lerper method,
                                                    const LerpParams& lerp_params) {
    if (Track* found = track(prop)) {
        found->lerp = method ? method : DefaultLerper;
        found->lerp_params = lerp_params;
    }
    return *this;
}

zunTimelineAnimation& zunTimelineAnimation::setOnStop(AnimProperty prop, OnAnimationStop callback) {
    if (Track* found = track(prop)) found->on_stop = std::move(callback);
    return *this;
}

// Must come before the start, which is the only reader of this shift; `setTimeshift`, in contrast,
// is read on each tick.
zunTimelineAnimation& zunTimelineAnimation::setPhase(TrackChoice prop, double seconds) {
    for (Track& track : timeline_) {
        if (!prop || track.property == *prop) track.time_shift = seconds;
    }
    return *this;
}

zunTimelineAnimation& zunTimelineAnimation::addOnStop(OnAnimationStop callback) {
    on_animation_stop_.push_back(std::move(callback));
    return *this;
}

zunTimelineAnimation& zunTimelineAnimation::setTimeshift(double seconds) {
    timeshift_ms_ = seconds * kMsPerSecond;
    return *this;
}

// The comparison is strict, so of tracks that end together the one added first is chosen.
zunTimelineAnimation::LongestTrack zunTimelineAnimation::findLongestProp() const {
    LongestTrack longest;
    for (const Track& track : timeline_) {
        for (const TrackEntry& entry : track.entries) {
            if (entry.time > longest.timeline) longest = {track.property, entry.time};
        }
    }
    return longest;
}

// ---- Running

bool zunTimelineAnimation::startOn(Ref<UISprite> node, bool stop_previous_by_tag) {
    if (!node || phase_ != Phase::Built) return false;
    debug_name_ += "_" + node->spr_dbgname;
    // Done before this animation enters the node's list, or it would stop itself. A previous one
    // that removes its node on any stop does so here too.
    if (stop_previous_by_tag && !anim_tag_.empty()) stopAllByTag(node, anim_tag_);
    if (!has_marker_) addStop();

    static unsigned last_id = 0;
    id_ = ++last_id;
    phase_ = Phase::Running;
    target_ = node;
    stopTaggedOnRemoval(*node);
    if (!anim_tag_.empty()) {
        ++runningByTag()[anim_tag_];
        node->attachment<NodeAnimations>().active_anims.emplace_back(this);
    }

    const double now = clockMs();
    for (Track& track : timeline_) track.start(*node, now);
    // The timer's reference keeps the animation alive when nobody else holds one, and
    // `detachFromClock` gives it up.
    timeout_ef_ = zunFunctor::setTimeoutMS([self = Ref(this)] { self->tick(); }, zunFunctor::kEveryFrame, 0,
                                           debug_name_);
    return true;
}

bool zunTimelineAnimation::playOn(Ref<UISprite> node, bool stop_previous_by_tag) {
    if (!startOn(node, stop_previous_by_tag)) return false;
    tick();
    return true;
}

// The local reference is needed because stopping clears the timer, which may hold the last one. A
// tick before the start also ends in `stop`, after which the animation can't be started.
void zunTimelineAnimation::tick() {
    const Ref self(this);
    if (phase_ != Phase::Running || target_->isDisposed()) return stop();
    const double clock = clockMs();
    if (!takeFrame(clock)) return;
    applyTracks(clock);
    if (blend_partner_) applyBlend(clock);
}

// Markers wait for a frame as well, so an animation whose time runs out while its node is hidden
// stops once the node is visible again. With a limit of 20, a frame taken at 1000 ms puts the next
// at 1050 or later.
bool zunTimelineAnimation::takeFrame(double clock_ms) {
    if (!target_->visible()) return false;
    if (fpsLimit <= 0) return true;
    if (clock_ms < fps_limit_next_ts_) return false;
    fps_limit_next_ts_ = clock_ms + static_cast<double>(kMsPerSecond) / fpsLimit;
    return true;
}

// A track that stands on a marker writes no value in that frame. A stop must leave the loop at
// once, since `stop` clears the tracks being walked, and later tracks are then not applied. A jump
// restarts its own track alone; during the wait the time is negative and the track holds its first
// value.
void zunTimelineAnimation::applyTracks(double clock_ms) {
    for (Track& track : timeline_) {
        const double seconds = (clock_ms + timeshift_ms_ - track.creation_time) / kMsPerSecond;
        const TrackPosition position = track.findPosInTimeline(seconds, false);
        const TrackEntry& entry = track.entries[position.index];
        switch (entry.act_flag) {
            case FLAG_NONE: track.apply(*target_, position); break;
            case FLAG_JUMP: track.creation_time = clock_ms + entry.set_time; break;
            case FLAG_PAUSE: break;
            case FLAG_DESTR: selfDestructOnStop = true; [[fallthrough]];
            case FLAG_STOP: return stop();
        }
    }
}

// ---- Blending

bool zunTimelineAnimation::blendWithAnimation(Ref<zunTimelineAnimation> other, double seconds) {
    if (!other || other == this || !(seconds > 0)) return false;
    dropBlend();
    other->detachFromClock();
    // Otherwise the partner's stop at the end of the blend would throw the node onto the partner's
    // final values.
    other->isPrecise = false;
    blend_partner_ = std::move(other);
    blend_start_ms_ = clockMs();
    blend_duration_ms_ = seconds * kMsPerSecond;
    return true;
}

void zunTimelineAnimation::applyBlend(double clock_ms) {
    const double progress = (clock_ms - blend_start_ms_) / blend_duration_ms_;
    if (progress >= 1) return dropBlend();
    // The partner's end may stop this animation too.
    const Ref<UISprite> node = target_;
    const Pose own = poseOf(*node);
    // This animation's tracks have just been applied, so its pose is saved before the partner
    // overwrites it. If the partner puts x at 10 and this one at 30, a quarter of the way through
    // gives 15.
    blend_partner_->tick();
    setMixedPose(*node, progress, poseOf(*node), own);
}

void zunTimelineAnimation::dropBlend() {
    if (const auto partner = std::exchange(blend_partner_, nullptr)) partner->stop(false);
}

// ---- Stopping

void zunTimelineAnimation::detachFromClock() {
    zunFunctor::clearTimeoutMS(std::exchange(timeout_ef_, 0));
}

// The phase changes first, so a `stop` that comes back from a callback or from the node's removal
// returns at once. Callbacks run while the target is still set and before a self-destruction takes
// the node away; the tracks are cleared last.
void zunTimelineAnimation::stop(bool allow_selfdestruct) {
    if (phase_ == Phase::Stopped) return;
    const Ref self(this);
    phase_ = Phase::Stopped;
    detachFromClock();
    dropBlend();

    if (target_) {
        if (std::exchange(isPrecise, false)) landOnFinalValues();
        if (auto* running = target_->findAttachment<NodeAnimations>())
            std::erase_if(running->active_anims, [&](const auto& entry) { return entry.is(this); });
    }
    runStopCallbacks();
    if (selfDestructOnStop && allow_selfdestruct) UISprite::unchild(target_);

    if (target_ && !anim_tag_.empty()) --runningByTag()[anim_tag_];
    target_ = nullptr;
    timeline_.clear();
}

// Infinity lies past every point, and the search halts before markers, so it yields the last real
// point of a track.
void zunTimelineAnimation::landOnFinalValues() {
    if (!takeFrame(clockMs())) return;
    for (const Track& track : timeline_)
        track.apply(*target_, track.findPosInTimeline(std::numeric_limits<double>::infinity(), true));
}

// The callbacks are moved out before any runs, so one that adds another does not disturb the loop;
// the added one is not called. Those of tracks come before those of the animation.
void zunTimelineAnimation::runStopCallbacks() {
    std::vector<OnAnimationStop> callbacks;
    for (Track& track : timeline_) {
        if (track.on_stop) callbacks.push_back(std::move(track.on_stop));
    }
    for (OnAnimationStop& callback : std::exchange(on_animation_stop_, {})) {
        if (callback) callbacks.push_back(std::move(callback));
    }
    for (const OnAnimationStop& callback : callbacks) callback(*this);
}

// ---- Queries

std::string zunTimelineAnimation::toString() const {
    return fmt::format("[Mtma: #{} {}/{}{}]", id_, debug_name_, timeout_ef_ != 0 ? 1 : 0,
                       target_ ? target_->spr_dbgname : "null");
}

int zunTimelineAnimation::getActiveAnimationsByTag(std::string_view tag) {
    const auto found = runningByTag().find(tag);
    return found == runningByTag().end() ? 0 : found->second;
}

std::vector<Ref<zunTimelineAnimation>> zunTimelineAnimation::getAllByTag(Ref<UISprite> node,
                                                                         std::string_view tag) {
    std::vector<Ref<zunTimelineAnimation>> found;
    if (const auto* running = node ? node->findAttachment<NodeAnimations>() : nullptr) {
        for (const auto& entry : running->active_anims) {
            if (auto animation = entry.lock(); animation && (tag.empty() || animation->anim_tag_ == tag))
                found.push_back(std::move(animation));
        }
    }
    return found;
}

// Works on a copied list, because each `stop` erases its entry from the node's own. The result
// counts what was found, including animations that a callback stopped in the meantime.
int zunTimelineAnimation::stopAllByTag(Ref<UISprite> node, std::string_view tag, bool allow_selfdestruct) {
    const auto animations = getAllByTag(node, tag);
    for (const auto& animation : animations) animation->stop(allow_selfdestruct);
    return static_cast<int>(animations.size());
}

}  // namespace apsis

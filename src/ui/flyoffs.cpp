// Values that fly off a sprite, and the icon-and-value row.

#include <algorithm>

#include "anim/basic_anims.h"
#include "base/clock.h"
#include "base/number.h"
#include "core/number_util.h"
#include "display/align_util.h"
#include "display/stage_gpu_util.h"
#include "display/state_man.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

constexpr double kFadeInSeconds = 0.3;
constexpr double kFadeOutSeconds = 1;
constexpr double kEntryDistance = 10;
constexpr double kExitDistance = 30;
constexpr double kBackingAlpha = 0.4;
constexpr double kBackingExtraHeight = 7;
constexpr double kStackingOverlap = 0.8;
constexpr Point kDriftSpread = {30, 10};
constexpr double kDriftExtraSeconds = 0.5;
constexpr Placement kLeftMiddle = {0, 0.5, 0, 0, 0, 0.5};

// On a target, oldest first.
struct FlyoffStack {
    std::vector<Weak<UISprite>> flyoffs;
};

// On a fly-off.
struct RunningSum {
    std::string kumul_key;
    // Set to 0 when a newer fly-off takes it over, so it is counted once.
    int kumul_val = 0;
};

// On a row made by constructSkillIconU, for skillIconLabel to find the label again.
struct SkillRow {
    Ref<UISprite> label;
};

// Offsets from the resting place.
struct Flight {
    Point start;
    Point end;
};

Ref<UISprite> valueLabel(const std::string& text, const Value& color, const Value& size) {
    return UIHtmlLabel::glyphLabelCreate(
        text, kNaturalWidth, {.align = TextAlign::Left, .color = color, .size = size, .wrap = false});
}

// Away from the target's middle; from the middle itself, upward.
double outward(double yfrac) {
    // The result also sets the strength: -0.5 at the top edge, 0.5 at the bottom, and -1 from the
    // middle.
    return yfrac == 0.5 ? -1 : yfrac - 0.5;
}

Flight flightFrom(Point anchor, const FlyoffOptions& options) {
    if (const auto& given = options.absfly_pos) {
        return {Point(toInt((*given)[0]), toInt((*given)[1])), Point(toInt((*given)[2]), toInt((*given)[3]))};
    }
    // From the top right corner, (1, 0), it starts at (-5, -5) and leaves to (0, -15); from the
    // middle, (0.5, 0.5), it starts at rest and leaves to (0, -30).
    return {Point(toInt(-kEntryDistance * (anchor.x - 0.5)), toInt(kEntryDistance * (anchor.y - 0.5))),
            Point(0, toInt(kExitDistance * outward(anchor.y)))};
}

// Empties the target's shown fly-offs of that key, and gives their total if there was any.
std::optional<int> takeEarlierValues(UISprite& target, const std::string& key) {
    // Stays empty when nothing was found, which differs from a total of 0: the caller then keeps
    // its own text.
    std::optional<int> total;
    if (key.empty()) return total;
    for (const Weak<UISprite>& entry : target.attachment<FlyoffStack>().flyoffs) {
        const Ref<UISprite> flyoff = entry.lock();
        if (!flyoff || !flyoff->stage()) continue;
        RunningSum& sum = flyoff->attachment<RunningSum>();
        // With values 5, 3 and 2 under one key, the second takes the 5 and holds 8, and the third
        // takes only that 8 and holds 10.
        if (sum.kumul_key == key && sum.kumul_val != 0)
            total = total.value_or(0) + std::exchange(sum.kumul_val, 0);
    }
    return total;
}

Ref<UISprite> buildFlyoff(const std::string& picture, const std::string& text, const FlyoffOptions& options) {
    Ref<UISprite> icon = picture.empty() ? nullptr : UISprite::wrapAround(picture);
    if (!icon) icon = UISprite::create();
    icon->setScale(options.icons_scale);
    const Ref<UISprite> label = valueLabel(text, options.color, options.size);

    const Ref<UISprite> flyoff = UISprite::create();
    const Point size =
        options.dims.value_or(Point(icon->ww() + label->ww(), std::max(icon->hh(), label->hh())));
    flyoff->freezeDimensions(size.x, size.y);
    flyoff->addChildAlignedA(icon, kLeftMiddle);
    if (!options.shadow_color.isNil()) {
        // Added before the label, so it lies under it, one unit to the right and down.
        flyoff->addChildAlignedA(valueLabel(text, options.shadow_color, options.size), kLeftMiddle,
                                 icon->ww() + 1, 1);
    }
    flyoff->addChildAlignedA(label, kLeftMiddle, icon->ww());
    if (options.add_dim) UIDialogUtil::markSprite(flyoff, kBackingAlpha);
    return flyoff;
}

Ref<UISprite> holderFor(const FlyoffOptions& options) {
    // A holder that has gone is passed over like one never given; the hints layer is the last
    // resort.
    if (Ref<UISprite> own = options.stg.lock()) return own;
    if (Ref<UISprite> layer = zunStateMan::getStateStage(options.uistate)) return layer;
    return zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_hints);
}

void place(const Ref<UISprite>& flyoff, const UISprite& target, Point anchor, const FlyoffOptions& options) {
    const Ref<UISprite> holder = holderFor(options);
    const Rect bounds = target.boundsIn(holder.get());
    // The mirrored point of the fly-off meets the anchor: for the target's top middle, (0.5, 0),
    // that is its own bottom middle, (0.5, 1), so it sits just above. With given flight offsets
    // both points are the top left corners.
    const Point own = options.absfly_pos ? Point() : Point(1, 1) - anchor;
    const Point corner = zunAlignUtil::rectToRectPos(Rect(0, 0, flyoff->ww(), flyoff->hh()), own.x, own.y,
                                                     Rect(bounds.x, bounds.y, target.ww(), target.hh()),
                                                     anchor.x, anchor.y, options.xoff, options.yoff);
    flyoff->setPosition(corner.x, corner.y);
    holder->addChild(flyoff);
}

void fly(const Ref<UISprite>& flyoff, const Flight& flight, const FlyoffOptions& options) {
    // Counted from the start, fade-in included: with 2 it is full from 0.3 to 2 and gone at 3.
    const double stay = options.time_visible;
    const double end = stay + kFadeOutSeconds;
    const Ref<zunTimelineAnimation> animation = zunTimelineAnimation::create("flyoff", true);
    animation->addTrack(PROPERTY_ALPHA, {{0, 0}, {kFadeInSeconds, 1}, {stay, 1}, {end, 0}});
    // Drifts in one go, with no pause, and its path may end up to half a second after the fade.
    // The start offset counts only for y.
    if (options.gravt) {
        const double drift_end = end + zunNumberUtil::randomFloat(0, kDriftExtraSeconds);
        const double dx = zunNumberUtil::randomFloat(-kDriftSpread.x, kDriftSpread.x);
        const double dy = zunNumberUtil::randomFloat(-kDriftSpread.y, kDriftSpread.y);
        animation->addTrack(PROPERTY_X_REL, {{0, 0}, {drift_end, dx}}, DefaultLerper_EaseOut)
            .addTrack(PROPERTY_Y_REL, {{0, flight.start.y}, {drift_end, flight.end.y + dy}},
                      DefaultLerper_EaseOut);
    } else {
        // Offsets are from the position that `place` chose: in during the fade-in, still until the
        // fade-out, then away.
        animation
            ->addTrack(PROPERTY_X_REL,
                       {{0, flight.start.x}, {kFadeInSeconds, 0}, {stay, 0}, {end, flight.end.x}})
            .addTrack(PROPERTY_Y_REL,
                      {{0, flight.start.y}, {kFadeInSeconds, 0}, {stay, 0}, {end, flight.end.y}});
    }
    // The caller need not remove the fly-off: the animation does it at its end.
    animation->addSelfdestruction().playOn(flyoff);
}

// The older ones' children move, because their own position belongs to their animation.
void stackOn(UISprite& target, const Ref<UISprite>& flyoff, double yfrac, bool has_backing) {
    const double height = flyoff->hh() + (has_backing ? kBackingExtraHeight : 0);
    std::vector<Weak<UISprite>>& flyoffs = target.attachment<FlyoffStack>().flyoffs;
    std::erase_if(flyoffs, [](const Weak<UISprite>& older) { return older.expired(); });
    for (const Weak<UISprite>& older : flyoffs) {
        // For a height of 20, the older ones go up by 16 from a target's middle, up by 8 from its
        // top edge, and down by 8 from its bottom edge.
        zunStageGpuUtil::moveAllChildrens(older.lock(), 0, toInt(outward(yfrac) * height * kStackingOverlap));
    }
    flyoffs.push_back(flyoff);
}

}  // namespace

Ref<UISprite> UIHinting::addSpriteFlyoff(const std::string& icon, const std::string& text,
                                         const Ref<UISprite>& target, double xfrac, double yfrac,
                                         FlyoffOptions& options) {
    if (options.delay > 0) {
        // Cleared before the options are copied, so the later call does not wait again. That call
        // works on its own copy, and the caller's `kumul_val` gets no total from it.
        const double delay = std::exchange(options.delay, 0);
        zunFunctor::delayCall(delay * kMsPerSecond, whileAlive(target, [=, later = options](UISprite& alive) {
                                  FlyoffOptions own = later;
                                  addSpriteFlyoff(icon, text, &alive, xfrac, yfrac, own);
                              }));
        return nullptr;
    }
    // Checked after the delay, since the target may have left the stage meanwhile.
    if (!target || !target->stage()) {
        zunMixins::WARN(std::string("addSpriteFlyoff: skipped, ") + (target ? "not attached" : "no target"));
        return nullptr;
    }

    const std::optional<int> earlier = takeEarlierValues(*target, options.kumul_key);
    // The caller gets the total back in its options.
    options.kumul_val += earlier.value_or(0);
    const int sum = options.kumul_val;
    // After an earlier 5, a value of 3 shows "+8" in place of `text`; a negative sum brings its
    // own minus sign.
    const Ref<UISprite> flyoff =
        buildFlyoff(icon, earlier ? (sum > 0 ? "+" : "") + std::to_string(sum) : text, options);
    flyoff->attachment<RunningSum>() = {options.kumul_key, sum};

    const Point anchor = options.absfly_pos ? Point() : Point(xfrac, yfrac);
    place(flyoff, *target, anchor, options);
    fly(flyoff, flightFrom(anchor, options), options);
    // A drifting fly-off stays out of the stack, so it is not pushed along, and later values of
    // its key do not take its sum over.
    if (!options.gravt) stackOn(*target, flyoff, anchor.y, options.add_dim);
    return flyoff;
}

Ref<UISprite> UIHinting::constructSkillIcon(std::string_view icon, const std::string& value,
                                            const SkillIconOptions& options) {
    return constructSkillIconU(UISprite::wrapAround(icon), value, options);
}

Ref<UISprite> UIHinting::constructSkillIconU(const Ref<UISprite>& icon, const std::string& value,
                                             const SkillIconOptions& options) {
    // Comes back with an empty sprite, so the row is built with the label alone.
    if (!icon) return constructSkillIconU(UISprite::create(), value, options);
    if (options.icon_scale != 1) icon->setScale(options.icon_scale);
    // Taken after the scaling; a given offset of 50 puts the label at 50 whatever the icon's
    // width.
    const double label_x = options.label_xoff.value_or(icon->ww());
    if (options.icon_hh) icon->freezeDimensions(-1, *options.icon_hh);
    const Ref<UISprite> label = valueLabel(value, options.color, options.size);

    const Ref<UISprite> row = UISprite::create();
    row->freezeDimensions(label_x + label->ww(), std::max(icon->hh(), label->hh()));
    row->addChildAlignedA(icon, kLeftMiddle);
    row->addChildAlignedA(label, kLeftMiddle, label_x);
    row->attachment<SkillRow>().label = label;
    return row;
}

Ref<UISprite> UIHinting::skillIconLabel(const Ref<UISprite>& row) {
    // Null for a null row and for a sprite that constructSkillIconU did not build.
    const SkillRow* parts = row ? row->findAttachment<SkillRow>() : nullptr;
    return parts ? parts->label : nullptr;
}

}  // namespace apsis

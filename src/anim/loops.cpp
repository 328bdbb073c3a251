// Decorations that repeat: keyframe cycles and pulses.
#include "anim/effect_support.h"
#include "anim/oscillators.h"

namespace apsis {
namespace {

using namespace effects;

// A shade short of pi, and not kPi: the turn that the content was made with.
constexpr double kHalfTurn = 3.1415;
constexpr double kDefaultHighlight = 0.1;

// What a sprite remembers between calls.
struct PatchableBob {
    Weak<zunTimelineAnimation> animation;
};
struct Flicker {
    Ref<MCTransformer_clm> oscillator;
};
struct Press {
    Ref<MCTransformer_wh> scaling;
    Ref<MCTransformer_xy> moving;
};

AnimProperty waveProperty(const WavesOptions& options) {
    if (options.wave_y) return PROPERTY_Y_REL;
    if (options.wave_x) return PROPERTY_X_REL;
    return options.wave_size ? PROPERTY_SCALE : options.property;
}

// Random phases of these loops are whole seconds, so a period under a second gets none.
void loopTrack(zunTimelineAnimation& animation, AnimProperty property, double period, bool random_phase) {
    if (random_phase) animation.setPhase(property, drawInteger({0, period}));
    animation.addJump(property);
}

void setBobOffset(zunTimelineAnimation& bob, AnimProperty property, double offset) {
    if (Track* track = bob.track(property)) track->entries[1].value = offset;
}

void pulse(MCTransformer& oscillator, int speed, int autostop) {
    oscillator.set_speed(speed);
    oscillator.set_PingPong(true, autostop);
    oscillator.activate();
}

}  // namespace

BasicAnims::Animation BasicAnims::decorateWithWaves(Ref<UISprite> sprite, const std::vector<double>& values,
                                                    double step_tt, double step_sw_tt, bool random_phase,
                                                    const WavesOptions& options) {
    if (!sprite) return nullptr;
    sprite->setTouchable(false);
    const auto animation =
        zunTimelineAnimation::create(options.a_tag.empty() ? GAMEANIMS_TAG : options.a_tag);
    const AnimProperty property = waveProperty(options);
    double period = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        animation->addPoint(property, period, values[index]);
        period = static_cast<double>(index + 1) * step_tt;
        if (step_sw_tt > 0) animation->addPoint(property, period - step_sw_tt, values[index]);
        animation->addPoint(property, period, values[(index + 1) % values.size()]);
    }
    if (random_phase) animation->setPhase(property, drawReal({0, period}));
    if (options.easing_in) animation->setLerp(property, DefaultLerper_EaseIn);
    animation->addJump(property).playOn(sprite);
    return animation;
}

BasicAnims::Animation BasicAnims::decorateWithUpDown(Ref<UISprite> sprite, double ttl, double xoff,
                                                     double yoff, bool rnd_phase,
                                                     const UpDownOptions& options) {
    if (!sprite) return nullptr;
    if (options.patchold) {
        if (Animation bob = sprite->attachment<PatchableBob>().animation.lock(); bob && bob->isActive()) {
            setBobOffset(*bob, PROPERTY_X_REL, xoff);
            setBobOffset(*bob, PROPERTY_Y_REL, yoff);
            return bob;
        }
    }

    const Animation bob = newPreciseAnimation();
    const auto addAxis = [&](AnimProperty property, double offset, bool linear) {
        if (offset == 0 && !options.patchold) return;
        bob->addTrack(property, {{0, 0}, {ttl / 2, offset}, {ttl, 0}},
                      linear ? DefaultLerper : DefaultLerper_EaseOut);
        loopTrack(*bob, property, ttl, rnd_phase);
    };
    addAxis(PROPERTY_Y_REL, yoff, options.yease_none);
    addAxis(PROPERTY_X_REL, xoff, options.xease_none);
    if (options.patchold) sprite->attachment<PatchableBob>().animation = bob;
    bob->startOn(sprite);
    return bob;
}

BasicAnims::Animation BasicAnims::decorateWithRotation(Ref<UISprite> sprite, double ttl, bool rnd_phase,
                                                       double spd) {
    if (!sprite) return nullptr;
    const double start = sprite->rotation();
    const Animation turn = newAnimation();
    turn->addTrack(PROPERTY_R,
                   {{0, start}, {ttl / 2, start + kHalfTurn * spd}, {ttl, start + 2 * kHalfTurn * spd}});
    loopTrack(*turn, PROPERTY_R, ttl, rnd_phase);
    turn->startOn(sprite);
    return turn;
}

void BasicAnims::decorateWithFlickering(Ref<UISprite> sprite, const FlickerOptions& options) {
    if (!sprite) return;
    Ref<MCTransformer_clm>& oscillator = sprite->attachment<Flicker>().oscillator;
    if (!oscillator) {
        oscillator = make<MCTransformer_clm>(options.highlight ? orDefault(options.lowlight, 0) : 0,
                                             orDefault(options.highlight, kDefaultHighlight));
        oscillator->reuse_present = options.reuse_present;
        oscillator->set_target(sprite);
    }
    pulse(*oscillator, options.highlight_pingpong_speed.value_or(pulseSettings().highlight_pingpong_speed),
          options.autostop);
}

void BasicAnims::decorateWithPressing(Ref<UISprite> sprite, const PressOptions& options) {
    if (!sprite) return;
    Press& press = sprite->attachment<Press>();
    if (!press.scaling && !press.moving) {
        if (options.scale_wh)
            (press.scaling = make<MCTransformer_wh>())->set_target(sprite);
        else
            (press.moving = make<MCTransformer_xy>())->set_target(sprite);
    }
    if (press.scaling) {
        press.scaling->scale_w = press.scaling->scale_h = orDefault(options.scale_wh, 1);
        pulse(*press.scaling, options.pingpong_speed, options.autostop);
    } else {
        press.moving->xoff = options.xoff;
        press.moving->yoff = options.yoff;
        pulse(*press.moving, options.pingpong_speed, options.autostop);
    }
}

}  // namespace apsis

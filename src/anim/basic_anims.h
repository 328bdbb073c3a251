// The effect library: ready-made ways to show, hide and enliven a sprite. Every effect starts at once, does
// nothing for a null sprite, and skips a picture that does not exist.
//
//     BasicAnims::showByAlpha(label, 0.3, {.delay = 1, .unchild_after = 2});
//     BasicAnims::decorateWithShake(panel, 300, {.timestep = 30, .xoff_ft = {-4, 4}});
//
// A `show` lands on its final values however it is stopped; an `unchild` removes and disposes the sprite
// however it is stopped. Effects never look at the graphics level: whether to animate is the caller's choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "anim/decoration_options.h"
#include "anim/emitter_options.h"
#include "anim/show_hide_options.h"
#include "anim/timeline_animation.h"

namespace apsis {

class BasicAnims {
public:
    using Animation = Ref<zunTimelineAnimation>;

    // The tag of the library's animations. Give it to your own, and `removeAnims` stops them too.
    static constexpr std::string_view GAMEANIMS_TAG = "anm";

    // Keys of a sprite's anydata that callers set. True: a hiding pop plays no sound.
    static constexpr const char* kSkipCloseSoundKey = "__inoutByPop_sound_out_skip";
    // A time on the tick clock before which no shake starts.
    static constexpr const char* kShakeEndKey = "_dws_stopat";

    // Returns how many animations it stopped. Oscillators and timer-driven motions go on.
    static int removeAnims(Ref<UISprite> sprite);
    static bool isInAnims(Ref<UISprite> sprite);

    // Showing and hiding

    // The pop of dialogs and hints. It moves the sprite's pivot to its centre, once.
    static void inoutByPop(Ref<UISprite> sprite, bool hide, const PopOptions& options = {});
    static void inoutFlyIn(Ref<UISprite> sprite, bool hide, const FlyOptions& options = {});
    static void showByAlpha(Ref<UISprite> sprite, double time = 0.4, const FadeInOptions& options = {});
    static void unchildByAlpha(Ref<UISprite> sprite, double time = 1, double grace_period = 0);
    // Leaves the sprite untouchable, unless the options say otherwise.
    static void showByPopOut(Ref<UISprite> sprite, double xoff = 0, double yoff = 0,
                             const PopOutOptions& options = {});
    static void unchildByPopInto(Ref<UISprite> sprite, double xoff = 0, double yoff = 0,
                                 const PopIntoOptions& options = {});
    static void showByFlyFromXY(Ref<UISprite> sprite, const FlyOptions& options);
    // The one hide that leaves the sprite touchable.
    static void unchildByFlyFromXY(Ref<UISprite> sprite, const FlyOptions& options);
    // Move the sprite's clip to the fraction `needle`; with a time they stop its other effects first.
    static void showByHorizontalReveal(Ref<UISprite> sprite, double needle = 1, double time = 3);
    static void showByVerticalReveal(Ref<UISprite> sprite, double needle = 1, double time = 3,
                                     const RevealOptions& options = {});
    // Dissolve through a grey-level picture, by a filter that replaces the sprite's own. Without the picture
    // the show does nothing (and never finishes) and the hide removes the sprite at once.
    static void showWithGradientLayer(Ref<UISprite> sprite, std::string_view gradient,
                                      DissolveOptions options = {});
    static void hideWithGradientLayer(Ref<UISprite> sprite, std::string_view gradient,
                                      DissolveOptions options = {});

    // The animation language (see vfl.h). Empty input stops the sprite's effects and gives null.

    static Animation decorateWithVFL(Ref<UISprite> sprite, std::string_view text,
                                     const VflOptions& options = {});
    static Animation decorateWithVFL(Ref<UISprite> sprite, const std::vector<std::string>& tokens,
                                     const VflOptions& options = {});

    // Loops. None stops earlier effects.

    // Cycles through the values, `step_tt` each, of which the change to the next takes `step_sw_tt` (with 0,
    // all of it). Makes the sprite untouchable.
    static Animation decorateWithWaves(Ref<UISprite> sprite, const std::vector<double>& values,
                                       double step_tt = 1, double step_sw_tt = 0.3, bool random_phase = false,
                                       const WavesOptions& options = {});
    // Bobs to the offset and back every `ttl` seconds.
    static Animation decorateWithUpDown(Ref<UISprite> sprite, double ttl, double xoff, double yoff,
                                        bool rnd_phase = false, const UpDownOptions& options = {});
    // Makes `spd` turns every `ttl` seconds.
    static Animation decorateWithRotation(Ref<UISprite> sprite, double ttl, bool rnd_phase = false,
                                          double spd = 1);
    static void decorateWithFlickering(Ref<UISprite> sprite, const FlickerOptions& options = {});
    static void decorateWithPressing(Ref<UISprite> sprite, const PressOptions& options);

    // Motions on a timer of the sprite, which end when it leaves the stage.

    static void decorateWithShake(Ref<UISprite> sprite, double maxtime_ms, const ShakeOptions& options);
    // A smooth wander inside a box. The sprite must be on the stage.
    static void decorateWithSinfly(Ref<UISprite> sprite, const SinflyOptions& options);
    // An orbit around the sprite's position. Its phase comes from the wall clock, so equal orbits are in
    // step.
    static void decorateWithSolOrbit(Ref<UISprite> sprite, int ttl_sec, int max_ww, int max_hh,
                                     const OrbitOptions& options = {});
    // Chases a sibling; having lost it, drifts on for a second and fades away.
    static void decorateWithFollow(Ref<UISprite> sprite, Ref<UISprite> target,
                                   const FollowOptions& options = {});

    // Emitters of short-lived pictures.

    // A glint that sweeps across the sprite at intervals. `range` gets back the pixels between which the
    // glint's centre travels, half the picture's width inside the range's fractions of the sprite's width.
    static void decorateWithBlendHighlight(Ref<UISprite> sprite, GlintOptions& options);
    static void decorateWithBlendHighlight(Ref<UISprite> sprite, GlintOptions&& options) {
        decorateWithBlendHighlight(std::move(sprite), options);
    }
    // A short burst of sparks from the sprite's edges.
    static void decorateWithBorderFlows(Ref<UISprite> sprite, std::string_view spark, double delay_sec = 0,
                                        const BorderFlowsOptions& options = {});
    // A trail or fountain of particles from where the sprite is.
    static void decorateWithFlows(Ref<UISprite> sprite, std::vector<ParticleSet> sets,
                                  const FlowsOptions& options = {});
    // A stream of spinning pictures between a point of the sprite and that point plus (local_xr, local_yr).
    static void decorateWithPartikleTransfer(Ref<UISprite> sprite, int at_x, int at_y, int local_xr,
                                             int local_yr, std::vector<std::string> pictures,
                                             const TransferOptions& options = {});
};

}  // namespace apsis

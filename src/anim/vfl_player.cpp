// Runs what the reader of the animation language has understood.
#include "anim/effect_support.h"
#include "anim/vfl.h"
#include "base/text.h"

namespace apsis {
namespace {

// std::visit picks between the two overloads of start, so a new kind of side effect in VflScript
// needs its own overload here to compile.
void start(UISprite& sprite, const VflFade& fade) {
    if (fade.out)
        BasicAnims::unchildByAlpha(&sprite, fade.time, fade.delay);
    else
        BasicAnims::showByAlpha(&sprite, fade.time, {.delay = fade.delay});
}

// The drift is bounded around the place where the sprite stands at this moment: at x 100 with a
// half width of 20 it ranges from 80 to 120.
void start(UISprite& sprite, const VflDrift& drift) {
    BasicAnims::decorateWithSinfly(
        &sprite, {
                     .auto_orient = AutoOrient::Sway,
                     .blend_time = drift.merge,
                     .hh_ft = {sprite.y() - drift.half_height, sprite.y() + drift.half_height},
                     .speed = drift.speed,
                     .ww_ft = {sprite.x() - drift.half_width, sprite.x() + drift.half_width},
                 });
}

BasicAnims::Animation build(const VflScript& script) {
    const auto animation = effects::newPreciseAnimation();
    std::vector<AnimProperty> properties;
    for (const VflStep& step : script.steps) {
        for (const VflStep::Change& change : step.changes) {
            // Asked before addPoint, so that each property is noted once, at its first point. The
            // loop below relies on this to give each track a single jump.
            if (!animation->track(change.property)) properties.push_back(change.property);
            animation->addPoint(change.property, step.time, change.value, step.ease);
        }
    }
    if (script.die) animation->addSelfdestruction();
    // A jump restarts only its own track, so every track needs one. The jumps come after all
    // points have been added.
    if (script.loop) {
        for (const AnimProperty property : properties) animation->addJump(property);
    }
    return animation;
}

}  // namespace

BasicAnims::Animation BasicAnims::decorateWithVFL(Ref<UISprite> sprite, std::string_view text,
                                                  const VflOptions& options) {
    // A copy, because splitVfl writes the flags it finds into the options.
    VflOptions flagged = options;
    const std::vector<std::string> tokens = splitVfl(text, flagged);
    // A text that is not empty but yields no tokens stops here. Passed on, it would count as a
    // request to remove the animations.
    if (tokens.empty() && !text.empty()) return nullptr;
    return decorateWithVFL(sprite, tokens, flagged);
}

BasicAnims::Animation BasicAnims::decorateWithVFL(Ref<UISprite> sprite,
                                                  const std::vector<std::string>& tokens,
                                                  const VflOptions& options) {
    // An empty token list is the way to clear what runs on the sprite.
    if (!sprite || tokens.empty()) {
        removeAnims(sprite);
        return nullptr;
    }
    VflOptions scaled = options;
    // Without factors from the caller, scales are relative to the sprite's present ones: at a
    // scaleX of 0.5, "s2" leads to 1.
    scaled.sx_mul = options.sx_mul.value_or(sprite->scaleX());
    scaled.sy_mul = options.sy_mul.value_or(sprite->scaleY());

    // What does not parse is left out without a word: the text is the content's, and the rest still plays.
    const VflScript script = readVfl(tokens, scaled, sprite->rotation());
    for (const auto& effect : script.side_effects)
        std::visit([&](const auto& kind) { start(*sprite, kind); }, effect);
    const Animation animation = build(script);
    animation->playOn(sprite);
    return animation;
}

}  // namespace apsis

/*
 * Covers a change of screens with doors or with a wiped picture. close builds the doors under one
 * tagged overlay and keeps their parts attached to it; open finds the overlay by its tag, takes
 * the parts and runs the same motions backwards. createStateTranGrad works apart from that: it
 * wipes a cover in, lets the state controller go on, and wipes the cover out when the transition
 * is done. The side of the logo and the end time of the wipe are kept for the whole program.
 */
#include "game/battle/shutters.h"

#include <fmt/format.h>

#include "anim/basic_anims.h"
#include "audio/host_specials.h"
#include "core/configs.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "display/container_tags.h"
#include "display/stage_gpu_util.h"
#include "display/state_man.h"
#include "ui/button.h"

namespace apsis {
namespace {

// Written for the lower door, which comes from 600 below its resting place. The upper one uses the
// same text with multipliers of -1, and so starts 600 above.
constexpr const char* kDoorMotion = "t0,y600/easein, t0.7,y10/easein, t0.8,y0/easein";
constexpr const char* kLogoMotion = "t0,y600/easein,r20, t0.4,r0, t0.7,y10/easein, t0.8,y0/easein";
// The sides serve as factors too: they place and turn a door and mirror the motions.
constexpr double kFromAbove = -1;
constexpr double kFromBelow = 1;
constexpr double kSideTextOffset = 340;
constexpr double kQuickFade = 0.1;

constexpr const char* kGradientMask = "gradmask_sc_ww1366_hh786";
constexpr double kWipeSeconds = 0.5;
constexpr int kGradientMs = 1100;

// Attached to the overlay.
struct ShutterParts {
    Ref<UISprite> upper_door;
    Ref<UISprite> lower_door;
    Ref<UISprite> logo;
    Ref<UISprite> light;
    // Kept so that the logo can leave on the side opposite to the one it came from.
    double logo_side = kFromAbove;
    ShutterOptions texts;
};

int elem_side = 0;
std::int64_t gradient_until_ms = 0;

Ref<UISprite> addDoor(UISprite& overlay, double side) {
    const Ref<UISprite> door = UISprite::wrapAround("intro_stvor", 0, 0, 0.5, 0);
    if (!door) return nullptr;
    // One picture serves both doors. The overlay's origin is the middle of the stage, so the upper
    // door hangs from the top edge at scale 1, and the lower stands on the bottom edge, flipped by
    // -1.
    door->setScale(-side);
    door->setY(side * zunConfigs::STAGE_H / 2);
    overlay.addChild(door);
    // Taps end here, so that nothing behind the doors gets them.
    UIButton::addOnTap(door, [] {});
    return door;
}

void addSideText(UISprite& stg, const Ref<UISprite>& text, double offset) {
    if (!text) return;
    // The texts are children of the stage layer and not of the overlay, so removing the overlay
    // does not take them along; removeSideTexts has to.
    stg.addChildAligned(text, 0.5, 0.5, offset, 0);
    BasicAnims::showByAlpha(text, 0.4, {.alpha = text->alpha(), .delay = 1});
}

void removeSideTexts(const ShutterOptions& texts, double seconds) {
    BasicAnims::unchildByAlpha(texts.text_left, seconds);
    BasicAnims::unchildByAlpha(texts.text_right, seconds);
}

// The new overlay is then the only one that the tags lead to.
void retire(const Ref<UISprite>& overlay) {
    const ShutterParts parts = overlay->attachment<ShutterParts>();
    for (const Ref<UISprite>& tagged : {overlay, parts.logo, parts.light})
        ContainerTags::untagContainer(tagged);
    removeSideTexts(parts.texts, 1);
    BasicAnims::unchildByAlpha(overlay, 1);
}

Ref<UISprite> close(UISprite& stg, bool animated, const ShutterOptions& texts) {
    Shutters::stvory_close_ts = zunTimeUtil::getTickMs();
    // The old overlay must lose its tags before the new one gets them, or a lookup could still
    // lead to the one that is fading.
    if (const Ref<UISprite> old = ContainerTags::getContainer(Shutters::STVORKI_TAG)) retire(old);

    const Ref<UISprite> overlay = UISprite::create("shutters");
    overlay->setPosition(zunConfigs::STAGE_W / 2.0, zunConfigs::STAGE_H / 2.0);
    stg.addChild(overlay);

    // The logo's side alternates: the first closing counts 1 and brings it from above, the second
    // counts 2 and brings it from below.
    ShutterParts parts{.logo_side = ++elem_side % 2 == 1 ? kFromAbove : kFromBelow, .texts = texts};
    parts.lower_door = addDoor(*overlay, kFromBelow);
    parts.upper_door = addDoor(*overlay, kFromAbove);
    parts.logo = UISprite::wrapAround("intro_zadbg2_fg", 0, 0, 0.5, 0.5);
    parts.light = UISprite::wrapAround("intro_zadbg2_fg2");
    if (parts.logo) parts.logo->addChildAligned(parts.light);
    overlay->addChild(parts.logo);
    addSideText(stg, texts.text_left, -kSideTextOffset);
    addSideText(stg, texts.text_right, kSideTextOffset);

    // The parts already stand in their closed places, so without animation nothing more is needed.
    if (animated) {
        BasicAnims::decorateWithVFL(parts.upper_door, kDoorMotion,
                                    {.x_mul = kFromAbove, .y_mul = kFromAbove});
        BasicAnims::decorateWithVFL(parts.lower_door, kDoorMotion);
        BasicAnims::decorateWithVFL(parts.logo, kLogoMotion,
                                    {.x_mul = parts.logo_side, .y_mul = parts.logo_side});
        BasicAnims::showByAlpha(parts.light, kQuickFade, {.delay = 0.6});
    }
    ContainerTags::tagContainer(overlay, Shutters::STVORKI_TAG);
    ContainerTags::tagContainer(parts.logo, Shutters::STVORKILO_TAG);
    ContainerTags::tagContainer(parts.light, Shutters::STVORKIHI_TAG);
    // open relies on this attachment: without it, it finds the overlay and leaves it as it is.
    overlay->attachment<ShutterParts>() = parts;
    return overlay;
}

void open(bool animated) {
    const Ref<UISprite> overlay = ContainerTags::getContainer(Shutters::STVORKI_TAG);
    if (!overlay) return;
    // Taken, so that opening again does not restart the motions.
    const ShutterParts* found = overlay->findAttachment<ShutterParts>();
    if (!found) return;
    // Copied before the attachment is dropped, since the pointer leads into it.
    const ShutterParts parts = *found;
    overlay->dropAttachment<ShutterParts>();

    // Without animation the motion still runs, but at a hundredth of its time, 0.008 seconds
    // instead of 0.8, so both cases share one path.
    const auto leave = [animated](const Ref<UISprite>& part, const char* motion, double side, bool die) {
        BasicAnims::decorateWithVFL(
            part, motion,
            {.die = die, .invert = true, .time_mul = animated ? 1 : 0.01, .x_mul = side, .y_mul = side});
    };
    removeSideTexts(parts.texts, kQuickFade);
    leave(parts.upper_door, kDoorMotion, kFromAbove, true);
    leave(parts.lower_door, kDoorMotion, kFromBelow, true);
    // The logo is not removed by its own motion; it goes with the overlay, whose fade starts at
    // 0.65, shortly before the doors finish.
    leave(parts.logo, kLogoMotion, -parts.logo_side, false);
    BasicAnims::unchildByAlpha(overlay, kQuickFade, animated ? 0.65 : 0);
    BasicAnims::unchildByAlpha(parts.light, kQuickFade);
}

DissolveOptions wipe(double direction) {
    return {.grad_scale = {direction, 1},
            .oversmoothing = true,
            .target_size_adj = Point(zunConfigs::STAGE_W, zunConfigs::STAGE_H),
            .time = kWipeSeconds};
}

}  // namespace

Ref<UISprite> Shutters::createStvorki(const Ref<UISprite>& stg, bool onoff, bool animated,
                                      const ShutterOptions& ovl) {
    if (onoff) return stg ? close(*stg, animated, ovl) : nullptr;
    open(animated);
    return nullptr;
}

Ref<UISprite> Shutters::closeShutters(bool animated, const ShutterOptions& ovl) {
    return createStvorki(zunStateMan::overlayLayer(Constants::UISTATE_USERTASKS_SUB), true, animated, ovl);
}

void Shutters::openShutters(bool animated) {
    open(animated);
}

bool Shutters::isStvorkiActive() {
    return static_cast<bool>(ContainerTags::getContainer(STVORKI_TAG));
}

void Shutters::createStateTranGrad(std::string_view state_root, std::string_view ovl_refpic,
                                   zunStateMan& state_man) {
    // At lower graphics settings there is no cover, and the transition is resumed at once. It must
    // be resumed on every path here, because the controller is waiting for it.
    if (zunHostSpecials::enableGraphS() < zunHostSpecials::HSOPT_STATE_100) {
        return zunStateMan::advanceTransitions(state_root);
    }
    const std::string black =
        fmt::format("gen://dummy_with(color:#ff000000)_ww{}_hh{}", zunConfigs::STAGE_W, zunConfigs::STAGE_H);
    const Ref<UISprite> cover = UISprite::wrapAround(ovl_refpic.empty() ? black : ovl_refpic);
    if (!cover) return zunStateMan::advanceTransitions(state_root);

    zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_alerts)->addChild(cover);
    // Two wipes of 500 ms and 100 ms to spare. isStateTranGrad goes by this time alone and does
    // not look at the cover.
    gradient_until_ms = zunTimeUtil::getTickMs() + kGradientMs;

    DissolveOptions reveal = wipe(-1);
    reveal.onFinish =
        whileAlive(cover, [root = std::string(state_root), state = &state_man](UISprite& shown) {
            const auto hide = whileAlive(&shown, [](UISprite& leaving) {
                BasicAnims::hideWithGradientLayer(&leaving, kGradientMask, wipe(1));
            });
            // With two callbacks waiting, adding ours makes three. If three are still there after
            // the transition has advanced, ours was not used, so the last is taken off and run
            // directly.
            const std::size_t waiting = state->onTransitionDone.size();
            state->onTransitionDone.push_back(hide);
            zunStateMan::advanceTransitions(root);
            // Another transition has replaced ours meanwhile, and the cover would stay over its screen for
            // good.
            if (state->onTransitionDone.size() > waiting) {
                state->onTransitionDone.pop_back();
                hide();
            }
        });
    BasicAnims::showWithGradientLayer(cover, kGradientMask, std::move(reveal));
}

bool Shutters::isStateTranGrad() {
    return zunTimeUtil::getTickMs() < gradient_until_ms;
}

}  // namespace apsis

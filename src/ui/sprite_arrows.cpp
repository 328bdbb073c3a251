// Arrows that point at a spot of a sprite.

#include "anim/basic_anims.h"
#include "base/clock.h"
#include "base/number.h"
#include "core/diagnostics.h"
#include "display/align_util.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

// The animation types.
constexpr int kAimed = 0;
constexpr int kPulsing = 1;
constexpr double kBeatSeconds = 1;
constexpr double kPulseScale = 0.8;
constexpr double kPulseChangeSeconds = 0.2;
constexpr double kFadeOutSeconds = 1;

// The picture points up. Turns it to the spot, and gives the shift that puts its tip there.
Point aim(UISprite& arrow, int xoff, int yoff) {
    const Point half = Point(arrow.ww(), arrow.hh()) / 2;
    if (xoff == 0 && yoff != 0) {
        arrow.setRotation(yoff > 0 ? 0 : kPi);
        return {0, yoff > 0 ? half.y : -half.y};
    }
    if (yoff == 0 && xoff != 0) {
        arrow.setRotation(xoff > 0 ? -kPi / 2 : kPi / 2);
        return {xoff > 0 ? half.x : -half.x, 0};
    }
    return {};
}

}  // namespace

Ref<UISprite> UIHinting::addSpriteArrow(const Ref<UISprite>& target, int xoff, int yoff,
                                        const ArrowOptions& options) {
    if (!target || !target->stage()) {
        zunMixins::WARN(std::string("addSpriteArrow: skipped, ") + (target ? "not attached" : "no target"),
                        GCUtils::stack_gettrace());
        return nullptr;
    }
    const Ref<UISprite> arrow =
        UISprite::wrapAround(options.refpic.value_or(hintSettings().def_arrow), 0, 0, 0.5, 0.5);
    if (!arrow) return nullptr;

    const Point shift = options.animation_type == kAimed ? aim(*arrow, xoff, yoff) : Point();
    // At the target's size as it stands: an arrow that sticks out of a target that is not frozen adds to it.
    arrow->setPosition(zunAlignUtil::rectToRectPos({}, 0, 0, Rect(0, 0, target->ww(), target->hh()),
                                                   options.frac_pos.x, options.frac_pos.y,
                                                   shift.x + options.xoff, shift.y + options.yoff));
    target->addChild(arrow);
    if (options.animation_type == kPulsing) {
        BasicAnims::decorateWithWaves(arrow, {1, kPulseScale, 1, kPulseScale}, kBeatSeconds,
                                      kPulseChangeSeconds, true, {.wave_size = true});
    } else {
        BasicAnims::decorateWithUpDown(arrow, kBeatSeconds, xoff, yoff);
    }

    if (options.fade_in) BasicAnims::showByAlpha(arrow, *options.fade_in);
    if (options.autoclose) {
        zunFunctor::delayCall(*options.autoclose * kMsPerSecond, whileAlive(arrow, [](UISprite& shown) {
            BasicAnims::unchildByAlpha(&shown, kFadeOutSeconds);
        }));
    }
    UIDialogUtil::tagContainer(arrow, SPRITEARROW_TAG);
    return arrow;
}

void UIHinting::cancelSpriteArrows() {
    UIDialogUtil::closeContainerByTag(SPRITEARROW_TAG);
}

}  // namespace apsis

/*
 * Shows short-lived effects on layers of the battlefield. Pictures are found by key in the battle
 * picture map and loaded into a sprite that is already in place; particles are constructed,
 * adjusted and then started, in that order. A flash carries its whole life in one timeline that
 * removes it at the end, whereas a blast picture is left standing. The functions share no state,
 * so the caller decides the layer and keeps what it may still need.
 */
#include "game/battle/participant/field_effects.h"

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "assets/asset_man.h"
#include "game/battle/battle_definition.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

constexpr double kFlashTurnSeconds = 5;
constexpr double kFlashFirstScale = 0.2;

// A hole's rings run between these multiples of its radius.
constexpr double kHoleRim = 4;
// For a radius of 30 the rings run between 120 and 15.
constexpr double kHoleCore = 0.5;

constexpr Point kFlyoffBox{40, 20};
constexpr double kFlyoffLift = 40;

void showBlastPicture(const Ref<UISprite>& layer, Point at, double size) {
    const auto blast = addAt(layer, UISprite::create("blast"), at);
    // The scale needs the picture's width, known only after loading: a size of 50 from a picture
    // 200 wide gives 0.25. Without an image nothing pops out.
    const auto grow = [size](UISprite& picture) {
        if (!picture.inner_image) return;
        picture.setScale(size / picture.inner_image->width());
        BasicAnims::showByPopOut(&picture, 0, 0, {.fade_in = 1, .size = 0.3, .time = 0.3});
    };
    // Loading may finish after the sprite is gone, hence whileAlive around the callback.
    blast->loadImage(battlePictureUrl("effect_boom"),
                     {.onOk = whileAlive(blast, grow), .pivot_pos = Point(0.5, 0.5), .preloader = false});
}

}  // namespace

// A size of 0 or less shows no picture at all, but particles still start, with the sizes of their
// own configuration.
Ref<ParticleSystem> animateBulletBoom(MainBattle& field, Point at, double size, Blast mode) {
    if (mode == Blast::kPicture) {
        if (size > 0) showBlastPicture(field.blbultr_field, at, size);
        return nullptr;
    }
    const auto particles = PDWrapper::constructPE("bullet_boom", "plin_dots1", field.blgbns_field);
    // A size of 50 grows the particles from 20 to 100.
    if (size > 0) PDWrapper::updatePE(particles, {.endSize = 2 * size, .startSize = 0.4 * size});
    PDWrapper::startPE(particles, at.x, at.y, 0.1);
    return particles;
}

Ref<UISprite> showFldTrifEff(const Ref<UISprite>& parent, Point at, const Flash& flash) {
    if (!parent) return nullptr;
    const std::string url = battlePictureUrl(flash.picture);
    // Only an asset whose name carries a size can be fitted to it; others keep their natural size.
    const bool has_size = zunAssetMan::assetNameExtractSize(url).x > 0;
    const auto sprite = addAt(parent, UISprite::create("flash"), at);
    sprite->loadImage(
        url, {.fit_size = has_size ? FITSIZE_ALWAYS : 0, .pivot_pos = Point(0.5, 0.5), .preloader = false});
    // The sign of the scale is only a switch, telling a fixed flash from a growing one, so it is
    // dropped here.
    sprite->setScale(std::abs(flash.scale));
    if (flash.mode != Flash::kHeld) BasicAnims::decorateWithRotation(sprite, kFlashTurnSeconds, true);

    // With a rise of 0.2 and a fall-off of 2, a held flash is full at 0.2, stays so until 2.2 and
    // is gone at 2.4. A growing one fades all the way from 0.2 to 2.2.
    const double peak = flash.delay + flash.rise;
    const double end = peak + flash.fall_off;
    const auto animation = zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG);
    animation->addTrack(PROPERTY_ALPHA, {{0, 0}, {flash.delay, 0}, {peak, 1}});
    if (flash.mode != Flash::kGrowing) {
        animation->addPoint(PROPERTY_ALPHA, end, 1).addPoint(PROPERTY_ALPHA, end + flash.rise, 0);
    } else {
        animation->addPoint(PROPERTY_ALPHA, end, 0);
        const double first = kFlashFirstScale * flash.scale;
        // The size waits at a fifth during the delay and then grows until the flash is gone. A
        // scale of 0 or less gets no track and keeps the size set above.
        if (flash.scale > 0)
            animation->addTrack(PROPERTY_SCALE, {{0, first}, {flash.delay, first}, {end, flash.scale}});
    }
    animation->addSelfdestruction().playOn(sprite);
    return sprite;
}

FlyoffOptions capsuleFlyoff(Value color, bool falls, double delay) {
    return {.color = std::move(color),
            .delay = delay,
            .dims = kFlyoffBox,
            .gravt = falls,
            .icons_scale = 0.5,
            .shadow_color = "sec_dd",
            .size = "small",
            .yoff = -kFlyoffLift * MainBattle::fcb_globalscale};
}

void BattleItemPlayer::createEffectFromFldItem(const Value& record, const Ref<UISprite>& layer) {
    const auto number = [&record](std::string_view key) { return record[key].numberOr(0); };
    const Point place(number("phys_x"), number("phys_y"));
    const Point centre = MainBattle::pointS2L(place);
    // The difference of two converted points leaves only the scaling. Converting the extent by
    // itself would also add any shift of the origin.
    const Point extent = MainBattle::pointS2L(place + Point(number("phys_dx"), number("phys_dy"))) - centre;
    const auto start = [&](std::string_view config, const EmitterUpdate& shape) {
        const auto particles = PDWrapper::constructPE(config, "plin_eff4", layer);
        PDWrapper::updatePE(particles, shape);
        PDWrapper::startPE(particles, centre.x, centre.y);
    };

    switch (record["body_type"].intOr(0)) {
        case kWindBody:
            // The angle is negated as for the aim of a capsule, and without variance the stream
            // blows straight. It starts all over the block, not just at its centre.
            return start("wind_block", {.emitAngle = -number("phys_rot"),
                                        .emitAngleVariance = 0,
                                        .emitterXVariance = extent.x,
                                        .emitterYVariance = extent.y});
        case kBlackHoleBody:
            // Rings shrink toward a black hole and, with the same two sizes swapped, spread from a
            // white one.
            return start("windbh_block", {.endSize = kHoleCore * extent.x, .startSize = kHoleRim * extent.x});
        case kWhiteHoleBody:
            return start("windwh_block", {.endSize = kHoleRim * extent.x, .startSize = kHoleCore * extent.x});
        default: return;
    }
}

}  // namespace apsis

/*
 * Makes the battle's sprites from addresses or named assets and puts them in place. Their pivot is
 * the centre, so the position given to addAt is the picture's middle, and scaling leaves it there.
 */
#include "game/battle/participant/pictures.h"

#include "anim/basic_anims.h"
#include "core/configs.h"
#include "core/number_util.h"
#include "data/artikul.h"
#include "game/battle/main_battle.h"

namespace apsis {

namespace {

constexpr Point kCentre{0.5, 0.5};

}  // namespace

std::string battlePictureUrl(std::string_view key) {
    return MainBattle::btui_eurls[key].text();
}

std::string itemPictureUrl(const TArtikul* item, std::string_view key) {
    // No item gives an empty address, so callers can pass on a failed lookup as it is.
    return item ? item->cl_urls[key].text() : std::string();
}

Ref<UISprite> centredPicture(const std::string& url) {
    const auto sprite = UISprite::create();
    sprite->loadImage(url, {.pivot_pos = kCentre, .preloader = false});
    return sprite;
}

// Forces the catalogue's item size on the picture, unlike centredPicture, which sets none.
Ref<UISprite> itemSizedPicture(const std::string& url, Spinner spinner) {
    const auto [width, height] = zunConfigs::MODULES.zunAssetMan.artikul_size;
    const auto sprite = UISprite::create();
    sprite->loadImage(
        url, {.hh = height, .pivot_pos = kCentre, .preloader = spinner == Spinner::kShown, .ww = width});
    return sprite;
}

Ref<UISprite> centredAsset(std::string_view name) {
    return UISprite::wrapAround(name, 0, 0, kCentre.x, kCentre.y);
}

Ref<UISprite> addAt(const Ref<UISprite>& parent, Ref<UISprite> child, Point at) {
    // Without a parent the child comes back neither placed nor attached. Returning it lets a
    // caller create, place and keep a sprite in one expression.
    if (parent && child) {
        child->setPosition(at);
        parent->addChild(child);
    }
    return child;
}

void floatAbout(const Ref<UISprite>& sprite, double range) {
    // The random time between 0 and 5 keeps sprites that are started together from swaying in
    // step.
    BasicAnims::decorateWithSinfly(sprite, {.hh_ft = {-range, range},
                                            .speed = 0.2,
                                            .time = zunNumberUtil::randomFloat(0, 5),
                                            .ww_ft = {-range, range}});
}

}  // namespace apsis

/*
 * Assembles a capsule's picture from catalogue items and later changes the weapon and bullets on
 * it. The body sprite holds the shared state: `constructCapUI` attaches `BodyParts` to it, and
 * `addCapUIWeapon` and `showsOwnBody` look that record up, so the picture has to be built first.
 * The floating bullets are remembered on the body too, which lets a new set replace the old. The
 * remaining functions give a participant's name, a mechanic's address and animated strips.
 */
#include "game/battle/capsule_builders.h"

#include <algorithm>
#include <array>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "assets/layout.h"
#include "base/number.h"
#include "base/text.h"
#include "core/number_util.h"
#include "core/string_util.h"
#include "data/artikul.h"
#include "game/battle/battle_definition.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/pictures.h"

namespace apsis {

namespace {

constexpr double kLegDistanceFactor = 1.5;
constexpr double kLegSpread = 0.13 * kPi;
constexpr double kBobSeconds = 1;
constexpr double kBobHeight = 4;
constexpr double kBulletDrift = 15;
constexpr int kShortestClan = 3;
constexpr int kLongestClan = 15;
constexpr int kDefaultStripMs = 500;
constexpr double kStripOpaqueShare = 0.7;

// The three poses through which a leg walks in place.
struct Gait {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> turn;
};

// What a capsule's body remembers of itself.
struct BodyParts {
    bool has_own_body = false;
    // An empty holder, added after the body and before the driver. Weapons put into it later still
    // lie behind the driver and the camouflage.
    Ref<UISprite> weap_p;
    // The weapon now in the holder; null when the last one had no picture.
    Ref<UISprite> player_bg_wep_bb;
};

struct FloatingBullets {
    std::vector<Ref<UISprite>> weaps_uibullets2;
};

// The three waves share one pose length, so that shift, lift and turn stay in step.
void walk(const Ref<UISprite>& leg, const Gait& gait) {
    constexpr double kPoseSeconds = 0.3;
    BasicAnims::decorateWithWaves(leg, gait.x, kPoseSeconds, 0, false, {.property = PROPERTY_X_REL});
    BasicAnims::decorateWithWaves(leg, gait.y, kPoseSeconds, 0, false, {.property = PROPERTY_Y_REL});
    BasicAnims::decorateWithWaves(leg, gait.turn, kPoseSeconds, 0, false, {.property = PROPERTY_R_REL});
}

Ref<UISprite> makeLeg(const std::string& url, double angle) {
    const auto leg = itemSizedPicture(url, Spinner::kShown);
    leg->setPosition(
        Point::polar(kLegDistanceFactor * toInt(battleLayout().player_dists.label_height), angle));
    return leg;
}

// Searches the slot order from its end, so a capsule with `jumper`, `pistol` and `shotgun` gives
// `shotgun`. An ability counts as soon as it is not nil, even at zero. A null capsule, or one
// without a match, gives `pistol`.
std::string bestWeapon(const TArtikul* capsule) {
    const auto& order = ConstantsZQ::ABILS_ORDER;
    const auto best = std::find_if(order.rbegin(), order.rend(), [&](std::string_view name) {
        return name != ConstantsZQ::ABILS_DEFAULT3 && name != "health" && capsule &&
               !capsule->ability[name].isNil();
    });
    return std::string(best == order.rend() ? ConstantsZQ::ABILS_DEFAULT : *best);
}

int numberTag(std::string_view picture, std::string_view tag, int fallback) {
    return zunNumberUtil::str2int(zunStringUtil::spanIncluded(picture, tag, "=0123456789"), fallback);
}

}  // namespace

void CapsulePicture::addTo(UISprite& holder) const {
    for (const Ref<UISprite>& part : {left_leg, right_leg, body}) holder.addChild(part);
}

// A body without `BodyParts` counts as not its own. That covers an unknown capsule id as well as a
// camouflage that replaces the body.
bool CapsulePicture::showsOwnBody() const {
    const BodyParts* parts = body ? body->findAttachment<BodyParts>() : nullptr;
    return parts && parts->has_own_body;
}

CapsulePicture CapsuleBuilders::constructCapUI(int capsule_id, bool animate, const std::string& driver_url,
                                               bool with_legs, const TArtikul* camouflage) {
    CapsulePicture picture{.body = UISprite::create("capsule")};
    const TArtikul* capsule = TArtikul::getArtikulById(capsule_id);
    // This body has no `BodyParts`, so `addCapUIWeapon` will only name a weapon for it and show
    // none.
    if (!capsule) return picture;

    const std::string camouflage_legs = itemPictureUrl(camouflage, "legs");
    if (with_legs) {
        const std::string legs = camouflage_legs.empty() ? itemPictureUrl(capsule, "legs") : camouflage_legs;
        // Half of pi points straight down the screen, so adding the spread moves a leg to the left
        // and subtracting it moves one to the right.
        picture.left_leg = makeLeg(legs, kPi / 2 + kLegSpread);
        picture.right_leg = makeLeg(legs, kPi / 2 - kLegSpread);
    }
    // The body is left out only if the camouflage has legs of its own and is flagged "nocapb". The
    // driver and the weapon holder go with it.
    if (camouflage_legs.empty() || !contains(itemPictureUrl(camouflage, "flags"), "nocapb")) {
        addAt(picture.body, itemSizedPicture(itemPictureUrl(capsule, "body"), Spinner::kShown));
        picture.body->attachment<BodyParts>() = {.has_own_body = true,
                                                 .weap_p = addAt(picture.body, UISprite::create())};
        if (!driver_url.empty()) addAt(picture.body, itemSizedPicture(driver_url, Spinner::kShown));
    }
    // Added last, so that the skin covers the body, the weapon and the driver.
    if (camouflage) addAt(picture.body, constructKamuUI(camouflage));

    if (animate) {
        // The legs are not children of the body, so they do not bob with it.
        BasicAnims::decorateWithUpDown(picture.body, kBobSeconds, 0, -kBobHeight, true);
        // The right leg runs one pose ahead of the left and turns the other way: the left is
        // lifted by 2 in the second pose, the right in the first.
        walk(picture.left_leg, {{-3, 0, 3}, {0, -2, 0}, {0, 0.2, 0}});
        walk(picture.right_leg, {{0, 3, -3}, {-2, 0, 0}, {-0.2, 0, 0}});
    }
    return picture;
}

std::string CapsuleBuilders::addCapUIWeapon(const TArtikul* capsule, const Ref<UISprite>& body,
                                            std::string weapon, double rotation) {
    if (weapon.empty()) weapon = bestWeapon(capsule);
    BodyParts* parts = body ? body->findAttachment<BodyParts>() : nullptr;
    // The name is returned even when nothing can be shown, so the caller can still use the default
    // that was picked.
    if (!parts) return weapon;

    // The old picture goes before the new address is looked up, so a weapon without a "body_url"
    // entry leaves the holder empty.
    UISprite::unchild(std::exchange(parts->player_bg_wep_bb, nullptr));
    if (const std::string url = battlePictureUrl(weapon + ":body_url"); !url.empty()) {
        parts->player_bg_wep_bb = addAt(parts->weap_p, itemSizedPicture(url));
        parts->player_bg_wep_bb->setRotation(rotation);
    }
    return weapon;
}

void CapsuleBuilders::addCapUIBullets(const TArtikul*, const Ref<UISprite>& body, const std::string& weapon) {
    if (!body) return;
    // Emptying the list first means that icons still fading are not faded again by the next call.
    for (const auto& icon : std::exchange(body->attachment<FloatingBullets>().weaps_uibullets2, {}))
        BasicAnims::unchildByAlpha(icon, 0.1);

    const auto* ability = ConstantsZQ::ABILS.find(weapon);
    // An unknown weapon gets no icons; `shotgun`, with a `bullet_pre` of 3, gets three.
    for (int i = 0; ability && i < ability->bullet_pre; ++i) {
        const auto icon = addAt(body, centredPicture(battlePictureUrl(weapon + ":bullet_icon")));
        body->attachment<FloatingBullets>().weaps_uibullets2.push_back(icon);
        // A drift needs the stage, onto which the caller has yet to put the capsule.
        zunFunctor::delayCall(10, whileAlive(icon, [](UISprite& bullet) {
                                  // There is no second try: an icon that is still off the stage by
                                  // now stays still.
                                  if (bullet.stage()) floatAbout(&bullet, kBulletDrift);
                              }));
    }
}

Ref<UISprite> CapsuleBuilders::constructKamuUI(const TArtikul* camouflage, bool preview) {
    const std::string skin = itemPictureUrl(camouflage, "body");
    // This test comes before the preview, so an item without a skin gives an empty sprite even
    // where its icon was asked for.
    if (skin.empty()) return UISprite::create();
    if (preview) return itemSizedPicture(camouflage->icon_url, Spinner::kShown);
    const auto sprite = centredPicture(skin);
    sprite->freezeDimensions(0, 0);
    return sprite;
}

std::string CapsuleBuilders::getDriverUi(const std::string&, int mechanic_id) {
    const std::string url = itemPictureUrl(TArtikul::getArtikulById(mechanic_id), "body");
    // An empty address is passed on as it is, so that callers can still tell that there is no
    // mechanic.
    return url.empty() ? url : zunAssetMan::getFullUrl(url);
}

std::string CapsuleBuilders::getDefnNick(const Value& record, bool with_clan) {
    if (record.isNil()) return "???";
    const std::string first_name = record["fname"].textOr();
    if (record["isbot"].intOr(0) == 1) return first_name;

    // Falls back from the nick to the first name and then to the last name. The result is empty if
    // all three are.
    std::string name = cardText(record, "nick", first_name);
    if (name.empty()) name = record["lname"].textOr();
    const std::string clan = cardText(record, "nickcl");
    // A clan name of two characters is dropped, while "ABC" goes on a second line as "[ABC]".
    if (!with_clan || length16(clan) < kShortestClan) return name;
    return name + "\n[" + zunStringUtil::limitString(clan, kLongestClan) + "]";
}

Ref<UISprite> CapsuleBuilders::constructAnimSprite(const std::string& picture, bool self_destroying) {
    const int frames = numberTag(picture, "_afr", 0);
    if (frames <= 0) return nullptr;
    // Dividing by 1000.0 keeps the fraction: the default of 500 gives 0.5 seconds, where whole
    // numbers would give 0.
    const double seconds = numberTag(picture, "_atm", kDefaultStripMs) / 1000.0;

    const auto strip = centredPicture(picture);
    const auto animation = zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG);
    // Frames count from 0, so a strip of 10 runs from 0 to 9.
    animation->addPoint(PROPERTY_ANMFRAME_W, 0, 0, {.frames = frames})
        .addPoint(PROPERTY_ANMFRAME_W, seconds, frames - 1, {.frames = frames});
    if (self_destroying) {
        // Opaque for the first 0.7 of the time, then fading to nothing: for 0.5 seconds the fade
        // starts at 0.35.
        animation->addTrack(PROPERTY_ALPHA, {{0, 1}, {kStripOpaqueShare * seconds, 1}, {seconds, 0}})
            .addSelfdestruction();
    } else {
        animation->addJump(PROPERTY_ANMFRAME_W);
    }
    animation->playOn(strip);
    return strip;
}

}  // namespace apsis

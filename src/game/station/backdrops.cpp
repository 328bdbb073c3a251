/*
 * Builds a sun and a space station out of pictures and pins them to a background sprite. Game
 * parameters name the pictures, and the file name of a station part also sets its place and
 * whether it bobs or blinks. The builders keep no state: they hand their sprites to BasicAnims and
 * return them, so addBgSolStanc only has to place the results.
 */
#include "game/station/backdrops.h"

#include <cstddef>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "core/number_util.h"
#include "data/game_db.h"

namespace apsis {
namespace {

constexpr Point kCentre = {0.5, 0.5};
constexpr double kBodyBobDelayMs = 800;

// A translucent copy of the sun that turns and breathes over it.
struct Glow {
    double turn_seconds;
    std::vector<double> alphas;
    double alpha_step;
    double alpha_switch;
    Point dip;  // The least scale on each axis.
};

Ref<UISprite> centredPicture(const std::string& url, bool with_spinner = true) {
    auto picture = UISprite::create();
    picture->loadImage(url, {.pivot_pos = kCentre, .preloader = with_spinner});
    return picture;
}

// Every second beat is left to chance, so that no two lights blink alike.
void blink(const Ref<UISprite>& light) {
    std::vector<double> alphas;
    // The fixed beats see to it that a light is on at least twice and off at least five times in
    // its 14 beats, whatever the chance ones bring.
    for (const double fixed : {0, 0, 1, 0, 0, 1, 0}) {
        alphas.push_back(fixed);
        alphas.push_back(zunNumberUtil::randomInteger(0, 1));
    }
    const double step = zunNumberUtil::randomFloat(0.5, 1);
    const double switch_time = zunNumberUtil::randomFloat(0.5, 1);
    BasicAnims::decorateWithWaves(light, alphas, step, switch_time, true);
}

void addStationPart(UISprite& body, const std::string& folder, const std::string& file) {
    const auto part = centredPicture(folder + file, false);
    const Point shift = zunAssetMan::assetNameExtractShift(file);
    body.addChildAligned(part, 0, 0, shift.x, shift.y, 0, 0);
    if (file.find("fly") != std::string::npos) {
        BasicAnims::decorateWithUpDown(part, 5, 0, -15, true);
    } else {
        blink(part);
    }
}

Ref<UISprite> addGlow(UISprite& sun, const std::string& url, const Glow& look) {
    const auto glow = centredPicture(url);
    sun.addChild(glow);
    BasicAnims::decorateWithRotation(glow, look.turn_seconds, true);
    BasicAnims::decorateWithWaves(glow, look.alphas, look.alpha_step, look.alpha_switch, true);
    // The axes dip by different amounts, and the two glows of createSol swap them, 0.97 by 0.93
    // against 0.93 by 0.97, so that the halo does not swell evenly.
    for (const auto& [axis, dip] :
         {std::pair(PROPERTY_SCALE_X, look.dip.x), std::pair(PROPERTY_SCALE_Y, look.dip.y)}) {
        BasicAnims::decorateWithWaves(glow, {1, dip, 1, dip}, 3, 0.7, true, {.property = axis});
    }
    return glow;
}

}  // namespace

Ref<UISprite> Backdrops::createStancia(double scl) {
    // The first entry is the folder, the second the body and the rest its parts. Names are
    // appended to the folder as they are, so it must end with its own separator.
    const Value entries = GameDBv3::getUserGameParamA(nullptr, "_bg_stationomg_url");
    const std::string folder = entries[0].textOr();

    const auto body = UISprite::create();
    body->addChild(centredPicture(folder + entries[1].textOr()));
    body->freezeDimensions();
    for (std::size_t i = 2; i < entries.size(); ++i) addStationPart(*body, folder, entries[i].textOr());
    zunFunctor::delayCall(kBodyBobDelayMs, whileAlive(body, [](UISprite& alive) {
                              BasicAnims::decorateWithUpDown(&alive, 10, 0, -5);
                          }));
    body->setScale(scl);

    // The bob and the scale act on the body inside this outer sprite, so a caller can place the
    // outer one without disturbing them.
    auto station = UISprite::create();
    station->addChild(body);
    return station;
}

Ref<UISprite> Backdrops::createSol() {
    const std::string url = GameDBv3::getUserGameParamA(nullptr, "_bg_pbem_items_url")[0].textOr();
    auto sun = UISprite::create();
    const auto core = centredPicture(url);
    sun->addChild(core);

    // Below HSOPT_STATE_40 the sun stays a single still picture. From there on it turns under two
    // glows, and from HSOPT_STATE_100 the top one is blended as well.
    const int graphics = zunHostSpecials::enableGraphS();
    if (graphics < zunHostSpecials::HSOPT_STATE_40) return sun;
    BasicAnims::decorateWithRotation(core, 170, true, -1);
    addGlow(*sun, url, {90, {0.3, 0.4, 0.2, 0.1}, 2, 1, {0.97, 0.93}});
    const auto top_glow = addGlow(*sun, url, {60, {0.1, 0.3, 0.2, 0.15}, 1, 0.7, {0.93, 0.97}});
    if (graphics >= zunHostSpecials::HSOPT_STATE_100) top_glow->addBlend("screen");
    return sun;
}

void Backdrops::addBgSolStanc(const Ref<UISprite>& bg_spr, bool withStanc) {
    if (!bg_spr) return;
    const Ref<UISprite> station = withStanc ? createStancia() : nullptr;
    bg_spr->freezeDimensions(bg_spr->ww(), bg_spr->hh());
    // The sun goes in before the station. On a background of 1000 by 600 their anchors are (1000,
    // 300) and (90, 240).
    bg_spr->addChildAligned(createSol(), 1, 0.5, 0, 0, 0, 0);
    bg_spr->addChildAligned(station, 0, 0.4, 90, 0, 0, 0);
}

}  // namespace apsis

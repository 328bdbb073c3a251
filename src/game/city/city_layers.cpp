/*
 * Builds the city as a stack of sprite groups and shifts some of them when the map opens or
 * closes. `buildLayers` must run first: the order in which it adds the groups decides what covers
 * what, and `addGroup` stores with each group the pose that it rests in. `arrangeForMap` then
 * computes every target from that stored pose, using the table of moves for the open map and a
 * neutral move for the way back. The play button and the map's backdrop are not moved but shown or
 * hidden.
 */
#include "game/city/city_layers.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "base/number.h"
#include "data/game_db.h"
#include "game/city/room.h"
#include "game/city/screen/support.h"
#include "game/station/backdrops.h"

namespace apsis {
namespace {

constexpr Placement kOriginAtCentre = {0.5, 0.5, 0, 0, 0, 0};
constexpr Placement kMapBackdropPos = {0, 0.5, 0, -70, 0, 0};
constexpr double kMapSunScale = 2;
// Added to the stage's right edge: on a stage 1000 wide the station stands at x 700, y 300.
constexpr Point kMapStationFromRight = {-300, 300};
constexpr double kUsersScale = 0.6;
constexpr char kMoveTag[] = "city_layout";

// Its start and its radii are fractions of the city's picture.
struct Orbit {
    double start_y;
    int period_sec;
    Point radii;
    OrbitOptions look;
};

// On a picture 1000 wide and 500 high, the second entry gives radii of 800 and -200, and its body
// is first placed at 0.55 of the height.
constexpr Orbit kOrbits[] = {
    {0.45, 110, {0.3, -0.15}, {.alpha_minmax = {1, 0.3}, .size_minmax = {1, 0.1}, .ttl_shift = 50}},
    {0.55, 480, {0.8, -0.4}, {.alpha_minmax = {1, 0.5}, .size_minmax = {1, 0.2}, .ttl_shift = 207}},
    {0.5, 300, {0.8, -0.35}, {.alpha_minmax = {1, 0.5}, .size_minmax = {1, 0.35}, .ttl_shift = 130}},
};

// Where a group goes while the map is open: a shift, and factors of its usual scale and alpha.
struct MapMove {
    Ref<UISprite> CityLayers::*group;
    Point shift;
    double scale;
    double alpha;
};

// Each group listed here has to come from `addGroup`, since `moveGroup` relies on the resting pose
// stored there. Shifts are in the parent's coordinates and are added to the resting position.
constexpr MapMove kMapMoves[] = {
    {&CityLayers::bg_anima_rbuttons, {300, 200}, 1.2, 1},
    {&CityLayers::bg_anima_rtbuttons, {20, -350}, 1.2, 1},
    {&CityLayers::bg_anima_lbuttons, {-10, 20}, 1, 1},
    {&CityLayers::bg_anima_cbuttons, {0, 0}, 1, 0},
    {&CityLayers::bg_anima_users, {0, 0}, 1.3, 0.5},
};

// A group outside the map. Every move is measured from here, so an interrupted one cannot leave it adrift.
struct RestingPose {
    Point position;
    double scale_init = 1;
    double alpha_init = 1;
};

Ref<UISprite> addGroup(UISprite& parent, const Placement& at, double scale = 1) {
    const Ref<UISprite> group = UISprite::create();
    group->setScale(scale);
    parent.addChildAlignedA(group, at);
    // Stored after the alignment, because only then does the group have its final position. The
    // scale is kept too, as groups such as the online players rest at a scale other than 1.
    group->attachment<RestingPose>() = {.position = group->position(), .scale_init = scale};
    return group;
}

void fillMapBackdrop(UISprite& backdrop) {
    const Ref<UISprite> sun = Backdrops::createSol();
    sun->setScale(kMapSunScale);
    backdrop.addChild(sun);

    const Ref<UISprite> station = Backdrops::createStancia(1);
    station->setPosition(Point(zunConfigs::STAGE_W, 0) + kMapStationFromRight);
    backdrop.addChild(station);
}

void addOrbitingPictures(UISprite& sky) {
    const std::string picture = GameDBv3::getUserGameParamA(nullptr, "_bg_pbem_items_url")[1].textOr();
    // All the bodies share one picture and differ only in their orbits, so it is looked up once,
    // before the loop.
    for (const Orbit& orbit : kOrbits) {
        const Ref<UISprite> body = UISprite::create();
        body->loadImage(picture, {.pivot_pos = Point(0.5, 0.5), .preloader = false});
        sky.addChildAligned(body, 0.5, orbit.start_y, 0, 0, 0, 0);
        BasicAnims::decorateWithSolOrbit(body, orbit.period_sec, toInt(orbit.radii.x * sky.ww()),
                                         toInt(orbit.radii.y * sky.hh()), orbit.look);
    }
}

void buildCityPicture(CityLayers& layers) {
    const Ref<UISprite> sky = UISprite::wrapAround(kSpaceBackdrop, 0, 0, 0.5, 0.5);
    // An empty sprite stands in when the backdrop cannot be made, so that the sun, the station and
    // later users of `bg_city_fg` still have a parent.
    layers.bg_city_fg = sky ? sky : UISprite::create();
    UISprite& picture = *layers.bg_city_fg;
    picture.freezeDimensions();
    layers.bg_anima_cbuttons->addChild(layers.bg_city_fg);

    picture.addChildAlignedA(Backdrops::createSol(), kOriginAtCentre);
    // Added between the sun and the station, so the station is drawn over the orbiting bodies.
    // Without full graphics these bodies are left out, while the sun and the station stay.
    if (hasFullGraphics()) addOrbitingPictures(picture);

    const UiLayout& layout = uiLayout();
    layers.bg_station_spr = Backdrops::createStancia();
    layers.bg_station_spr->freezeDimensions();
    picture.addChildAlignedA(layers.bg_station_spr, layout.cityrbt_pos, layout.cityrbt_stanc_pos.xoff,
                             layout.cityrbt_stanc_pos.yoff);
}

void moveGroup(const Ref<UISprite>& group, const MapMove& move, double seconds) {
    const RestingPose rest = group->attachment<RestingPose>();
    // Targets are absolute. The online players rest at scale 0.6 and alpha 1, so the open map
    // takes them to 0.6 * 1.3 = 0.78 and 0.5, however often the map is toggled.
    const Point position = rest.position + move.shift;
    const double scale = rest.scale_init * move.scale;
    const double alpha = rest.alpha_init * move.alpha;

    // An earlier move has to end first, or two animations would write the same properties. This
    // also holds for the immediate case below, whose values a running animation would overwrite.
    zunTimelineAnimation::stopAllByTag(group, kMoveTag);
    if (seconds <= 0) {
        group->setPosition(position);
        group->setScale(scale);
        group->setAlpha(alpha);
        return;
    }
    // The tracks start from the present values and not from the resting pose, so a move that
    // interrupts another carries on without a jump.
    zunTimelineAnimation::create(kMoveTag, true)
        ->addTrack(PROPERTY_X, {{0, group->x()}, {seconds, position.x}})
        .addTrack(PROPERTY_Y, {{0, group->y()}, {seconds, position.y}})
        .addTrack(PROPERTY_SCALE, {{0, group->scaleX()}, {seconds, scale}})
        .addTrack(PROPERTY_ALPHA, {{0, group->alpha()}, {seconds, alpha}})
        .playOn(group);
}

}  // namespace

void CityLayers::buildLayers(UISprite& screen) {
    const UiLayout& layout = uiLayout();
    bg_main = addRoomBackdrop(screen);

    bg_anima_mapsol = addGroup(screen, kMapBackdropPos);
    // Hidden until the map first opens; `arrangeForMap` is what shows it.
    bg_anima_mapsol->setVisible(false);
    fillMapBackdrop(*bg_anima_mapsol);

    // The city's picture is a whole opaque sky: the online players, who drift over the city, and the map lie
    // above it, or no player would show but while the map is open.
    bg_anima_cbuttons = addGroup(screen, layout.citycbt_pos);
    // Needs `bg_anima_cbuttons` to exist already, as the picture is added to it.
    buildCityPicture(*this);

    bg_anima_users = addGroup(screen, kOriginAtCentre, kUsersScale);
    bg_users_effs = UISprite::create();
    bg_anima_users->addChild(bg_users_effs);

    bg_map_stops = UISprite::create();
    bg_map_stops->freezeDimensions(screen.ww(), screen.hh());
    screen.addChildAligned(bg_map_stops);

    bg_anima_lbuttons = addGroup(screen, layout.citylbt_pos);
    // Has the same placement as `bg_anima_cbuttons` but lies above the map's layer, so
    // `arrangeForMap` has to hide it while the map is open.
    bg_anima_cbuttons2 = addGroup(screen, layout.citycbt_pos);
    bg_anima_rtbuttons = addGroup(screen, layout.cityrbt_pos);
    bg_anima_rbuttons = addGroup(screen, layout.cityrbt_pos);
}

void CityLayers::arrangeForMap(bool open, double seconds) {
    // The neutral move, with no shift and factors of 1, leads each group back to exactly its
    // resting pose.
    for (const MapMove& move : kMapMoves)
        moveGroup(this->*move.group, open ? move : MapMove{move.group, {}, 1, 1}, seconds);
    bg_anima_cbuttons2->setVisible(!open);
    if (open) return bg_anima_mapsol->setVisible(true);

    // The backdrop stays until the city's picture covers it again, and for good if the map is back by then.
    zunFunctor::delayCall(seconds * 1000,
                          whileAlive(bg_anima_mapsol, [play = Weak(bg_anima_cbuttons2)](UISprite& backdrop) {
                              const Ref<UISprite> play_group = play.lock();
                              if (play_group && play_group->visible()) backdrop.setVisible(false);
                          }));
}

}  // namespace apsis

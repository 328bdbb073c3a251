/*
 * Launches a decorative ship flight over the sky sprite. `launchShip` draws a direction and an
 * item, has `createShip` build the picture and `planFlight` choose the route, then places the ship
 * and lets `fly` animate it. With full graphics a particle trail joins shortly afterwards, through
 * a delayed call that holds only while the ship lives. No state is kept between launches: the
 * direction and the `Flight` record carry all that the steps share.
 */
#include "game/city/panels/ships.h"

#include "anim/interval.h"
#include "anim/pd_wrapper.h"
#include "anim/timeline_animation.h"
#include "base/number.h"
#include "core/array_util.h"
#include "core/configs.h"
#include "core/number_util.h"
#include "data/artikul.h"
#include "display/sprite.h"
#include "game/city/screen/support.h"

namespace apsis {
namespace {

constexpr double kTilt = -0.2;
// A share of the ship's own final scale, not an absolute one: a ship of scale 0.8 starts at 0.08.
constexpr double kDistantScale = 0.1;
constexpr double kLandingHeight = 0.9;
constexpr double kTrailDelayMs = 150;
constexpr double kTrailStepMs = 1000.0 / 30;
// Each flight draws its figures from these ranges.
constexpr Interval kFlightSeconds = {15, 18};
constexpr Interval kShipScale = {0.8, 1};
// Shares of the sky's width and height.
constexpr Interval kStartFromLeft = {-0.3, 0.1};
constexpr Interval kStartFromRight = {0.9, 1.3};
constexpr Interval kStartHeight = {0, 0.3};
// How far across the ship goes for each step down.
constexpr Interval kGlideSlope = {3.45, 3.55};

// `start` becomes the ship's position, while `travel` is the end value of tracks that run relative
// to it from 0.
struct Flight {
    Point start;
    Point travel;
    double seconds;
};

double randomIn(Interval range) {
    return zunNumberUtil::randomFloat(range.from, range.to);
}

// The range may reach outside the sky: an extent of 1000 with shares from -0.3 to 0.1 draws
// between -300 and 100.
int randomShare(int extent, Interval shares) {
    return zunNumberUtil::randomInteger(toInt(shares.from * extent), toInt(shares.to * extent));
}

// `direction` is 1 for a flight to the right and -1 for one to the left.
Flight planFlight(const UISprite& sky, int direction) {
    const double seconds = randomIn(kFlightSeconds);
    const int x = randomShare(sky.ww(), direction > 0 ? kStartFromLeft : kStartFromRight);
    const int y = randomShare(sky.hh(), kStartHeight);
    // The end height is the same wherever the flight begins. In a sky 400 high the ship ends near
    // 360, so a start at 100 leaves 260 to descend.
    const int dy = toInt(kLandingHeight * sky.hh() - y);
    const int dx = toInt(x + direction * randomIn(kGlideSlope) * dy);
    return {Point(x, y), Point(dx, dy), seconds};
}

// Ships are drawn heading left.
Ref<UISprite> createShip(const TArtikul& entry, int direction) {
    const auto& size = zunConfigs::MODULES.zunAssetMan.artikul_size;
    const Ref<UISprite> hull = UISprite::create();
    hull->loadImage(entry.icon_url,
                    {.hh = size[1], .pivot_pos = Point(0.5, 0.5), .preloader = false, .ww = size[0]});
    // The tilt sits on the inner sprite, so that the wrapper's mirroring flips it too and the nose
    // points down in both directions.
    hull->setRotation(kTilt);

    const Ref<UISprite> ship = UISprite::wrapAroundSprite(hull);
    const double scale = randomIn(kShipScale);
    // A flight to the right (direction 1) gets a negative horizontal scale, which mirrors the
    // picture.
    ship->setScale(-direction * scale, scale);
    return ship;
}

// The scale tracks start from the ship's present scale, so `createShip` must have set it;
// multiplying keeps the sign and with it the mirroring. In a flight of 15 seconds the ship fades
// in until second 3 and fades out from 13.5.
void fly(const Ref<UISprite>& ship, const Flight& flight) {
    const double end = flight.seconds;
    zunTimelineAnimation::create("citysh")
        ->addTrack(PROPERTY_X_REL, {{0, 0}, {end, flight.travel.x}})
        .addTrack(PROPERTY_Y_REL, {{0, 0}, {end, flight.travel.y}})
        .addTrack(PROPERTY_SCALE_X, {{0, kDistantScale * ship->scaleX()}, {end, ship->scaleX()}})
        .addTrack(PROPERTY_SCALE_Y, {{0, kDistantScale * ship->scaleY()}, {end, ship->scaleY()}})
        .addTrack(PROPERTY_ALPHA, {{0, 0}, {0.2 * end, 1}, {0.9 * end, 1}, {end, 0}})
        .addSelfdestruction()
        .playOn(ship);
}

// The emitter keeps the distance that the ship has covered by now, which puts it at the stern.
void attachTrail(UISprite& ship, Point start) {
    // The call comes after a delay, by which time the ship may be off the stage.
    if (!ship.stage()) return;
    const auto trail = PDWrapper::constructPE("bo_ballfl", "plin_eff4", Ref(ship.parent()).as<UISprite>());
    // A ship that went from (100, 50) to (130, 60) gives (-30, -10), a point behind it in its
    // direction of flight.
    const Point lag = start - ship.position();
    PDWrapper::startPE(trail, start.x, start.y);
    PDWrapper::followTo(trail, &ship, kTrailStepMs, {.xoff = lag.x, .yoff = lag.y});
}

}  // namespace

void launchShip(const Ref<UISprite>& sky, const Value& ship_ids) {
    if (ship_ids.empty() || !graphicsAtLeast(zunHostSpecials::HSOPT_STATE_70)) return;
    const int direction = zunNumberUtil::randomInteger(-1, 1);
    // Zero stands for no flight this time.
    if (direction == 0) return;
    const TArtikul* entry = TArtikul::getArtikulById(zunArrayUtil::randomArrayItem(ship_ids).toInt());
    if (!entry) return;

    const Ref<UISprite> ship = createShip(*entry, direction);
    const Flight flight = planFlight(*sky, direction);
    ship->setPosition(flight.start);
    sky->addChild(ship);
    fly(ship, flight);
    if (hasFullGraphics()) {
        // The start is captured by value, because `flight` is gone when the delayed call runs.
        const auto trail = [start = flight.start](UISprite& flying) { attachTrail(flying, start); };
        zunFunctor::delayCall(kTrailDelayMs, whileAlive(ship, trail));
    }
}

}  // namespace apsis

// The points of interest that participants and bullets publish, and the amoeba whose eye follows them.

#include <algorithm>

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/time_util.h"
#include "game/battle/battle_fauna.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

// A spread at or below this counts as none, and the choice falls on the nearest point.
constexpr double kNoSpread = 0.001;
constexpr double kDistanceFromParent = 25;
constexpr double kPupilTravel = 4;
constexpr double kDriftRange = 60;

// Kept as an attachment of the parent, so finding it there is the test for whether the parent has
// an amoeba. The zero in `next_glance_ms` makes the first update look for a point at once.
struct Amoeba {
    Ref<UISprite> body;
    Ref<UISprite> pupil;
    // An id and not a place, so that the eye follows the point as its owner publishes new
    // positions.
    std::optional<std::string> watched;
    std::int64_t next_glance_ms = 0;
};

Amoeba* amoebaOn(const Ref<UISprite>& parent) {
    return parent ? parent->findAttachment<Amoeba>() : nullptr;
}

}  // namespace

// A second call with the same id in a layer replaces the point, and a call without a position
// withdraws it. Withdrawing leaves the layer itself in the map, even when it is empty.
void BattleFauna::addPOI(FaunaAi& shared_ai, const std::string& poi_id, std::optional<Point> pos,
                         int poi_layer, double max_dist, double force) {
    if (pos) {
        shared_ai.pois[poi_layer][poi_id] = {*pos, max_dist, force};
    } else {
        shared_ai.pois[poi_layer].erase(poi_id);
    }
}

// `relx_md` is the share of the layer's points, nearest first, that may be drawn. With 4 points
// and 0.5, `farthest` is 2, so nothing beyond the third nearest is chosen; the clamp keeps a share
// of 1 inside the list.
std::optional<std::string> BattleFauna::getPOINearest(const FaunaAi& shared_ai, int poi_layer, double am_x,
                                                      double am_y, double relx_md) {
    const auto layer = shared_ai.pois.find(poi_layer);
    if (layer == shared_ai.pois.end() || layer->second.empty()) return std::nullopt;

    std::vector<std::pair<double, std::string>> by_distance;
    for (const auto& [id, point] : layer->second) {
        const double away = distance(point.pos, {am_x, am_y});
        // A NaN would break the ordering that `std::sort` requires, so a point without a usable
        // distance goes last. Equal distances are ordered by id.
        by_distance.emplace_back(std::isnan(away) ? kInfinity : away, id);
    }
    std::sort(by_distance.begin(), by_distance.end());
    const int count = static_cast<int>(by_distance.size());
    const int farthest = relx_md > kNoSpread ? std::clamp(toInt(count * relx_md), 0, count - 1) : 0;
    return by_distance[zunNumberUtil::randomInteger(0, farthest)].second;
}

void BattleFauna::createAmoeba(FaunaAi&, const Ref<UISprite>& parent) {
    if (!parent) return;
    // The attachment is overwritten below, and after that nothing here could find the old body to
    // fade it out.
    removeAmoeba(parent);
    const Point place = Point::polar(kDistanceFromParent, zunNumberUtil::randomFloat(0, 2 * kPi));
    const auto body = addAt(parent, UISprite::create("amoeba"), place);
    body->setScale(MainBattle::fcb_capscale);
    addAt(body, centredPicture("res://fauna_amoeba_bg"))->setScaleX(coinFlip() ? -1 : 1);
    addAt(body, centredPicture("res://fauna_eye_bg"));
    // The pupil is added last, over the white of the eye, and is remembered because `updateAmoeba`
    // moves it alone.
    parent->attachment<Amoeba>() = {.body = body, .pupil = addAt(body, centredPicture("res://fauna_eye_fg"))};
}

void BattleFauna::animtAmoeba(const Ref<UISprite>& parent) {
    if (const Amoeba* amoeba = amoebaOn(parent))
        BasicAnims::showByAlpha(addAt(amoeba->body, centredAsset("fauna_rye_bg")), 0.2,
                                {.unchild_after = 0.2});
}

void BattleFauna::updateAmoeba(const FaunaAi& shared_ai, const Ref<UISprite>& parent, double am_x,
                               double am_y) {
    Amoeba* amoeba = amoebaOn(parent);
    if (!amoeba) return;
    // Between glances, 1 to 3 seconds apart, the eye stays with its choice even if another point
    // comes nearer.
    if (const std::int64_t now = zunTimeUtil::getTickMs(); now >= amoeba->next_glance_ms) {
        amoeba->next_glance_ms = now + zunNumberUtil::randomInteger(1000, 3000);
        amoeba->watched = getPOINearest(shared_ai, POI_PS_LAYER1, am_x, am_y);
    }
    if (!amoeba->watched) return;
    // `at` finds the layer because the watched id was taken from it, and `addPOI` erases points
    // but not layers.
    const auto& points = shared_ai.pois.at(POI_PS_LAYER1);
    // The point may have been withdrawn since the glance; the pupil then rests where it is until
    // the next one.
    if (const auto point = points.find(*amoeba->watched); point != points.end())
        amoeba->pupil->setPosition(
            Point::polar(kPupilTravel, (point->second.pos - Point(am_x, am_y)).angle()));
}

void BattleFauna::removeAmoeba(const Ref<UISprite>& parent) {
    const Amoeba* amoeba = amoebaOn(parent);
    if (!amoeba) return;
    // This reference keeps the body usable once the attachment that held it is dropped. Dropping
    // it first also lets a new amoeba be made while the old one still fades.
    const Ref<UISprite> body = amoeba->body;
    parent->dropAttachment<Amoeba>();
    if (body->stage())
        BasicAnims::decorateWithSinfly(body, {.blend_time = 2,
                                              .hh_ft = {-kDriftRange, kDriftRange},
                                              .speed = 0.03,
                                              .ww_ft = {-kDriftRange, kDriftRange}});
    BasicAnims::unchildByAlpha(body, 1, 5);
}

}  // namespace apsis

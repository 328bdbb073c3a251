// The frameless burst of dots or stars of `PanelArt::initAbstra11`.
#include "anim/basic_anims.h"
#include "core/number_util.h"
#include "game/station/art/frame.h"
#include "game/station/panel_art.h"

namespace apsis {
namespace {

constexpr Point kSize = {700, 150};
constexpr double kTickMs = 100;
constexpr int kEvenOdds = 50;  // Of a draw from 0 to 100.

// The size and the sign are drawn apart, so the result never lands between -least and least:
// eitherWay(50, 300) gives -300 to -50 or 50 to 300.
double eitherWay(double least, double most) {
    const double distance = zunNumberUtil::randomFloat(least, most);
    return zunNumberUtil::randomInteger() < kEvenOdds ? distance : -distance;
}

// The tracks share one life. If it is 2 seconds, the mark shrinks from second 1 and fades from
// 1.8. The drift of at most 300 by 70 starts at (350, 75), so the mark's centre stays inside the
// area.
void emit(UISprite& area, std::string_view picture) {
    const double life = zunNumberUtil::randomFloat(1.5, 2.5);
    zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG)
        ->addTrack(PROPERTY_X_REL, {{0, 0}, {life, eitherWay(50, 300)}})
        .addTrack(PROPERTY_Y_REL, {{0, 0}, {life, eitherWay(30, 70)}})
        .addTrack(PROPERTY_ALPHA, {{0, 1}, {0.9 * life, 1}, {life, 0}})
        .addTrack(PROPERTY_SCALE, {{0, 1}, {0.5 * life, 1}, {life, 0.01}})
        .addSelfdestruction()
        .playOn(addMark(area, picture, {kSize.x / 2, kSize.y / 2}));
}

}  // namespace

Ref<UISprite> PanelArt::initAbstra11(int modd) {
    auto area = UISprite::create();
    area->freezeDimensions(kSize.x, kSize.y);
    const char* picture = modd == 0 ? "dot_active" : "dot_star";
    area->startLocalTimer_tf(kTickMs, whileAlive(area, [picture](UISprite& alive) { emit(alive, picture); }));
    return area;
}

}  // namespace apsis

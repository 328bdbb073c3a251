/*
 * Gives the battle screen its stacked layers and fills them with background, decor, dust and the
 * lines that mark the own capsule. buildLayers comes first, since the other functions add their
 * sprites to the layers it makes. Decor entries split in two: marks go back to the caller as
 * points that bound the scrolling, the rest become pictures on one of three decor layers. Debris
 * runs apart from this: addRandomFloaps gathers points in randomFlopasPs_, and showRandomDebris
 * later plays an effect at one of them, both using the same time throttle.
 */
#include "game/battle/screen/field_scenery.h"

#include <array>

#include "anim/pd_wrapper.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "core/array_util.h"
#include "core/configs.h"
#include "core/time_util.h"
#include "display/plain_images.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/support.h"

namespace apsis {
namespace {

constexpr Point kInventorySize = {355, 215};
constexpr const char* kDebrisThrottle = "bull_rfl";
constexpr int kMostDebrisPoints = 10;
// Debris falls only once legs have struck the ground in this many places.
constexpr std::size_t kFewestDebrisPoints = 4;

// The same turn for the background and its dark copy.
struct BackdropPose {
    double rotation = 0;
    Point scale = {1, 1};

    static BackdropPose draw() {
        constexpr double kCoversAtAnyAngle = 3;
        BackdropPose pose;
        // About half the draws stay unturned at scale 1, except in debug, where each one is
        // turned. The flip below is drawn separately, so a turned pose may end with scale (3, -3).
        if (coinFlip() || zunConfigs::IS_DEBUG) {
            pose = {zunNumberUtil::randomFloat(-kPi / 4, kPi / 4), {kCoversAtAnyAngle, kCoversAtAnyAngle}};
        }
        if (coinFlip()) pose.scale.y = -pose.scale.y;
        return pose;
    }
};

Ref<UISprite> addBackdrop(MainBattle& screen, const char* picture, const BackdropPose& pose) {
    Ref<UISprite> backdrop = UISprite::wrapAround(picture, 0, 0, 0.5, 0.5);
    // An empty sprite stands in for a missing picture, so callers can use the result without a
    // null check.
    if (!backdrop) backdrop = UISprite::create();
    backdrop->setPosition(backdrop->pivotX(), backdrop->pivotY());
    backdrop->setRotation(pose.rotation);
    backdrop->setScale(pose.scale.x, pose.scale.y);
    screen.addChild(backdrop);
    return backdrop;
}

Ref<UISprite> addLayer(UISprite& parent) {
    const Ref<UISprite> layer = UISprite::create();
    parent.addChildAlignedA(layer, battleLayout().boybg_pos);
    return layer;
}

// The deeper the decor, the farther its layer, which scrolls more slowly.
UISprite& decorLayer(MainBattle& screen, int depth) {
    // Depth 1 gives deco1_field and 3 gives deco3_field; a depth out of range, such as 0 or 4,
    // falls back to deco1_field.
    const std::array<Ref<UISprite>, 3> by_depth = {screen.deco1_field, screen.deco2_field,
                                                   screen.deco3_field};
    return *(depth >= 1 && depth <= std::ssize(by_depth) ? by_depth[depth - 1] : by_depth[0]);
}

Ref<UISprite> axisCross() {
    constexpr double kThickness = 2;
    const double gap = 30 * MainBattle::fcb_globalscale;
    const Ref<UISprite> cross = UISprite::create("own axes");
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Ref<UISprite> arm = UISprite::wrapAround("turn_axis", 0, 0, 0, 0.5);
        if (!arm) break;
        // Arms 0 and 2 run across, 1 and 3 up and down. Each is as long as the whole stage, so it
        // reaches the edge wherever the centre stands.
        arm->setWidth(quarter % 2 == 0 ? zunConfigs::STAGE_W : zunConfigs::STAGE_H);
        arm->setHeight(kThickness);
        arm->setRotation(quarter * kPi / 2);
        arm->setPosition(Point::polar(gap, arm->rotation()));
        cross->addChild(arm);
    }
    return cross;
}

}  // namespace

void buildLayers(MainBattle& screen) {
    // Drawn once and used for both pictures, or the dark copy would not lie exactly over the
    // background.
    const BackdropPose pose = BackdropPose::draw();
    screen.bg_sloy = addBackdrop(screen, "btl_bg1", pose);
    for (auto* layer : {&screen.deco3_field, &screen.deco2_field, &screen.deco1_field})
        *layer = addLayer(screen);
    if (MainBattle::isDetailed()) {
        screen.blshad_field = addBackdrop(screen, "btl_bg1_d", pose);
        screen.blshad_field->setAlpha(0);
    }
    for (auto* layer : {&screen.blbultr_field, &screen.blvesk_field, &screen.blptkl_field,
                        &screen.blbull_field, &screen.blmmwrap_field, &screen.blgbns_field, &screen.fg_field,
                        &screen.fg_fixedsloy, &screen.fg2_sloy}) {
        *layer = addLayer(screen);
    }
    // These hang inside blmmwrap_field, so they must come after the loop that makes it, and they
    // scroll along with it.
    for (Ref<UISprite>& layer : screen.layered_blmm_fields) layer = addLayer(*screen.blmmwrap_field);
    // The empty image gives this layer the size of the screen; FieldTouches tests the pointer
    // against the layer's bounds.
    screen.fg2_sloy->addChild(PlainImages::constructEmptyImage(screen.ww(), screen.hh()));

    screen.bg_inventory = UISprite::create("weapon panel");
    screen.bg_inventory->freezeDimensions(kInventorySize.x, kInventorySize.y);
    screen.addChildAligned(screen.bg_inventory, 1, 0, 0, 0, 1, 0);
}

std::vector<Point> buildDecor(MainBattle& screen, const std::vector<BlockEntry>& entries) {
    std::vector<Point> scroll_stops;
    for (const BlockEntry& entry : entries) {
        const FieldPoint place = MainBattle::pointS2L(entry.place);
        const BlockLook* look = ConstantsZQ::BFE_BLOCK_UI.find(entry.mat);
        // Marks are taken before the graphics level is checked, so the scroll bounds are the same
        // at every level.
        if (look && look->scroll_stop) {
            scroll_stops.push_back(place.xy());
            continue;
        }
        if (!look || !MainBattle::isDetailed()) continue;
        const Ref<UISprite> picture = MainBattle::createBattleBlock(entry.mat, place.ang, place.rad,
                                                                    MainBattle::Use::kBattle, entry.stretch)
                                          .picture;
        if (!picture) continue;
        picture->setPosition(place.xy());
        decorLayer(screen, look->below_all).addChild(picture);
    }
    return scroll_stops;
}

void addDust(MainBattle& screen) {
    if (MainBattle::btui_hsGra < zunHostSpecials::HSOPT_STATE_100) return;
    // Being on deco2_field, the dust scrolls at the pace of the middle decor.
    const auto dust = PDWrapper::constructPE("animblac_c", "plin_dot1", screen.deco2_field);
    const double middle = screen.ww() / 2.0;
    // Centre and variance are both half the width: on a screen 1000 wide, 500 give or take 500
    // covers 0 to 1000.
    PDWrapper::updatePE(dust, {.emitterX = middle, .emitterXVariance = middle, .emitterY = screen.hh()});
    PDWrapper::fastForwardPE(dust, 20, 0.5);
}

void addOwnAxes(MainBattle& screen) {
    const Ref<UISprite> cross = axisCross();
    cross->setVisible(false);
    // Scrolling does not move this layer, so the cross has to be placed anew as the field shifts.
    screen.fg_fixedsloy->addChild(cross);

    // The capsule is taken when this is called, so current_player_me must be set by then. It is
    // held weakly: once it is gone, the cross hides.
    const auto follow = whileAlive(cross, [capsule = Weak(screen.current_player_me)](UISprite& axes) {
        const Ref<BattleItemPlayer> me = capsule.lock();
        axes.setVisible(me && me->visible());
        if (!axes.visible()) return;
        const Point at = me->transformTo(axes.parent()).apply(Point());
        // A capsule at x = -200 puts the cross at x = 0, so the line across still shows its
        // height.
        axes.setPosition(zunNumberUtil::clamp(at.x, 0, zunConfigs::STAGE_W),
                         zunNumberUtil::clamp(at.y, 0, zunConfigs::STAGE_H));
    });
    cross->startLocalTimer_tf(3, follow, "playrAxis");
}

void MainBattle::addRandomFloaps(int x, int y) {
    zunTimeUtil::spanAdvanceElapse(kDebrisThrottle, zunNumberUtil::randomInteger(5, 10), true);
    randomFlopasPs_.emplace_back(x, y);
    // With 11 points the index is drawn from 0 to 8, which spares 9 and 10 and brings the list
    // back to ten.
    const int count = static_cast<int>(randomFlopasPs_.size());
    // The two newest stay.
    if (count > kMostDebrisPoints)
        zunArrayUtil::removeByIndex(randomFlopasPs_, zunNumberUtil::randomInteger(0, count - 3));
}

void MainBattle::showRandomDebris() {
    if (!isDetailed()) return;
    // The wait is drawn again at each check, so the falls come at uneven intervals.
    const bool is_due =
        zunTimeUtil::spanCheckElapsedSec(kDebrisThrottle, zunNumberUtil::randomFloat(4, 10), false);
    if (!is_due || randomFlopasPs_.size() < kFewestDebrisPoints) return;
    // The point stays in the list and may be chosen again.
    const Point at = zunArrayUtil::randomArrayItem(randomFlopasPs_);
    PDWrapper::startPE(PDWrapper::constructPE("block_hit2", "plin_dot4", blptkl_field), at.x, at.y, 0.01);
}

}  // namespace apsis

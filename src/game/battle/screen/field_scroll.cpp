/*
 * Holds the bounds of the battlefield and moves its layers within them. initScrollPos sets the
 * bounds and has to run before the first shift. Each shift ends in shiftAtOnce, either directly or
 * through a timer that glides in small steps. There blptkl_field leads: it is moved and clamped
 * first, then the near layers copy its position and the far ones follow by a fraction of the
 * distance.
 */
#include "game/battle/screen/field_scroll.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "core/configs.h"
#include "game/battle/main_battle.h"
#include "game/battle/screen/field_blocks.h"

namespace apsis {
namespace {

constexpr double kBlockMargin = 40;
constexpr double kPlayerMargin = 120;  // In the server's units.
constexpr double kScreenMargin = 50;
constexpr double kLeastWidthInScreens = 1.1;
constexpr double kGlideStep = 15;
constexpr double kMiddleParallax = 0.9;
constexpr double kFarParallax = 0.8;
constexpr double kNegligibleShift = 2;  // Pixels, across and down together.

bool isNegligible(Point shift) {
    return std::abs(shift.x) + std::abs(shift.y) < kNegligibleShift;
}

// What brings a coordinate between two limits.
int shiftInto(double value, double low, double high) {
    // For limits 50 and 950, a value of 30 gives 20, one of 1000 gives -50, and one between them
    // gives 0.
    return toInt(zunNumberUtil::clamp(value, low, high) - value);
}

}  // namespace

void FieldScroll::widen(double left, double right) {
    scroll_minx_ = toInt(std::min<double>(scroll_minx_, left));
    scroll_maxx_ = toInt(std::max<double>(scroll_maxx_, right));
}

void FieldScroll::initScrollPos(const std::vector<Point>& scroll_stops) {
    const Point origin = MainBattle::pointS2L(Point());
    scroll_minx_ = scroll_maxx_ = toInt(origin.x);
    scroll_miny_ = scroll_maxy_ = toInt(origin.y);
    scroll_blockmarks_ = static_cast<int>(scroll_stops.size());
    for (const Point stop : scroll_stops) {
        widen(stop.x, stop.x);
        scroll_miny_ = std::min(scroll_miny_, toInt(stop.y));
    }
    if (!isMarkedOut()) {
        for (const auto& [leaf, shape] : screen_.blocks().shapes()) {
            widen(shape.xyr.x - kBlockMargin, shape.xyr.x + kBlockMargin);
        }
    }
    // With a stage 1000 wide and a span of 900, the shortfall is 200 and each side gains 100. A
    // wider field gives a negative shortfall, which widen() ignores because it only ever moves the
    // bounds outwards.
    const double shortfall = kLeastWidthInScreens * zunConfigs::STAGE_W - (scroll_maxx_ - scroll_minx_);
    widen(scroll_minx_ - shortfall / 2, scroll_maxx_ + shortfall / 2);
}

void FieldScroll::shiftScrollPos(double xshift, double yshift, bool animated) {
    // This comes before the cancelling below, so a tiny shift leaves a running glide alone.
    if (isNegligible({xshift, yshift})) return;
    const Point shift = {xshift, hasVerticalRoom() ? yshift : 0};
    // A new shift replaces the glide under way, and whatever distance that had left is dropped.
    zunFunctor::pingCall_cancel(std::exchange(glide_timer_, 0));
    if (!animated) return shiftAtOnce(shift);

    glide_left_ = shift;
    const auto step = whileAlive(&screen_, [](MainBattle& screen) { return screen.scroll().glideOneStep(); });
    glide_timer_ = screen_.startLocalTimer_tf(10, step, "boy_scrlanm");
}

bool FieldScroll::glideOneStep() {
    // A remainder of (40, -10) goes in three steps: (15, -10), (15, 0) and (10, 0).
    const Point step = {std::clamp(glide_left_.x, -kGlideStep, kGlideStep),
                        std::clamp(glide_left_.y, -kGlideStep, kGlideStep)};
    glide_left_ -= step;
    if (!isNegligible(step)) shiftAtOnce(step);
    // The last step equals the remainder itself, so the difference is exactly zero and the
    // comparison is reliable. True stops the timer.
    return glide_left_ == Point();
}

void FieldScroll::shiftAtOnce(Point shift) {
    UISprite& reference = *screen_.blptkl_field;
    const Point before = reference.position();
    reference.setPosition(before + shift);
    fixScrollPos(reference);

    for (const Ref<UISprite>& layer :
         {screen_.blmmwrap_field, screen_.blvesk_field, screen_.blgbns_field, screen_.blbull_field,
          screen_.blbultr_field, screen_.fg_field, screen_.deco1_field}) {
        layer->setPosition(reference.position());
    }
    // Measured after clamping, so the far layers stop at the bounds too. If a shift of -30 is cut
    // to -20, they move by -18 and -16.
    const Point moved = reference.position() - before;
    screen_.deco2_field->setPosition(screen_.deco2_field->position() + moved * kMiddleParallax);
    screen_.deco3_field->setPosition(screen_.deco3_field->position() + moved * kFarParallax);
}

void FieldScroll::fixScrollPos(UISprite& viewp) const {
    double left = scroll_minx_;
    double right = scroll_maxx_;
    if (!isMarkedOut()) {
        const int margin = toInt(kPlayerMargin * MainBattle::fcb_globalscale);
        // Players are looked at on every shift, so the bounds follow them as they move.
        for (const Ref<BattleItemPlayer>& player : screen_.participants()) {
            if (player->isFieldItem()) continue;
            left = std::min(left, player->x() - margin);
            right = std::max(right, player->x() + margin);
        }
    }
    // The layer moves against the view. With bounds -200 and 1500 on a stage 1000 wide, its x
    // stays between -500 and 200.
    viewp.setX(std::max(std::min(viewp.x(), -left), zunConfigs::STAGE_W - right));
    if (hasVerticalRoom()) {
        viewp.setY(
            std::max<double>(std::min<double>(viewp.y(), -scroll_miny_), scroll_maxy_ - zunConfigs::STAGE_H));
    }
}

void FieldScroll::moveScroll2Me(bool animated) {
    const Ref<BattleItemPlayer>& me = screen_.current_player_me;
    if (!me || !me->inPlay()) return;
    // The capsule's place on the stage; inside the margins both shifts are 0 and shiftScrollPos
    // returns at once.
    const Point at = screen_.fg_field->position() + me->position();
    shiftScrollPos(shiftInto(at.x, kScreenMargin, zunConfigs::STAGE_W - kScreenMargin),
                   shiftInto(at.y, 0, zunConfigs::STAGE_H - kScreenMargin), animated);
}

}  // namespace apsis

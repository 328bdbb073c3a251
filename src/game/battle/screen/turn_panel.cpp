/*
 * Stacks pictures and a seconds label on one point of the panel and switches between them as the
 * turn goes on. The pictures are built once, in the constructor, and later calls change only their
 * visibility, alpha, rotation or mask. spin, called on each tick, decides whether the seconds are
 * seen, while setSeconds changes just their text. startReplay must come before showReplayLeft,
 * which trims a sign that endReplay hides again.
 */
#include "game/battle/screen/turn_panel.h"

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr Placement kDial = {1, 0.5, -58, 0};
constexpr int kShownFromSeconds = 10;
constexpr const char* kWaitHint = "turnw_h";
// Of the dial's light, a tick: fast while the player aims, and slowly while the turn is elsewhere.
constexpr double kAimingSpin = kPi / 100;
// A full circle takes 200 calls of spin at the aiming speed and 1000 at this one.
constexpr double kWaitingSpin = kPi / 500;

// A sprite that stands for a missing picture too.
Ref<UISprite> pictureOrNothing(const char* name) {
    // Because an empty sprite replaces a missing picture, the members are never null and the other
    // methods need no checks.
    const Ref<UISprite> picture = UISprite::wrapAround(name);
    return picture ? picture : UISprite::create();
}

// For a sprite of 100 by 60 the pivot goes to 50, 30 and the sprite moves by as much, so it turns
// about its middle without leaving its place.
void pivotOnCentre(UISprite& sprite) {
    const Point centre = {sprite.ww() / 2.0, sprite.hh() / 2.0};
    sprite.setPivot(centre.x, centre.y);
    sprite.moveBy(centre.x, centre.y);
}

}  // namespace

TurnPanel::TurnPanel(int seconds) : UISprite("turn panel") {
    addChild(pictureOrNothing("turn_bgg"));
    freezeDimensions();

    timer_bg_ = addToDial("turn_eff");
    timer_bg_->setVisible(true);
    pivotOnCentre(*timer_bg_);

    timer_lbl_wr_ = create();
    // With its size fixed at zero, the wrapper is placed by its own point, whatever the width of
    // the label inside. pulse scales the wrapper and leaves the label alone.
    timer_lbl_wr_->freezeDimensions(0, 0);
    addChildAlignedA(timer_lbl_wr_, kDial, 0, 1);
    timer_lbl_ = UIHtmlLabel::glyphLabelCreate(zunStringUtil::padZero(seconds, 2), 40,
                                               {.size = "huge", .wrap = false});
    timer_lbl_wr_->addChildAligned(timer_lbl_);

    // The same picture twice: a faint one behind shows the whole sign, and the one added after it
    // is masked to show what is left.
    timer_action_bg_ = addToDial("turn_action");
    timer_action_fg_ = addToDial("turn_action");
    timer_ready_ = addToDial("icon_gok");
    timer_pend_ = addToDial("icon_gwai");
}

Ref<UISprite> TurnPanel::addToDial(const char* name) {
    const Ref<UISprite> picture = pictureOrNothing(name);
    picture->freezeDimensions();
    picture->setVisible(false);
    addChildAlignedA(picture, kDial);
    return picture;
}

void TurnPanel::spin(bool is_aiming, int seconds) {
    timer_bg_->setRotation(timer_bg_->rotation() + (is_aiming ? kAimingSpin : kWaitingSpin));
    timer_lbl_->setVisible(is_aiming && seconds <= kShownFromSeconds);
}

void TurnPanel::setSeconds(int seconds) {
    UIHtmlLabel::glyphLabelUpdate(timer_lbl_, zunStringUtil::padZero(seconds, 2));
}

void TurnPanel::pulse() {
    BasicAnims::decorateWithPressing(timer_lbl_wr_, {.autostop = 1, .pingpong_speed = 10, .scale_wh = 1.2});
}

void TurnPanel::showMark(Mark mark) {
    // At most one mark is visible, and kNone matches neither, so it hides both.
    timer_pend_->setVisible(mark == Mark::kPending);
    timer_ready_->setVisible(mark == Mark::kReady);
}

void TurnPanel::startReplay() {
    // A fade begun by endReplay may still be running and would go on lowering the alpha set here.
    BasicAnims::removeAnims(timer_action_bg_);
    timer_action_bg_->setAlpha(0.2);
    timer_action_bg_->setVisible(true);
    timer_action_fg_->setVisible(true);
    timer_action_fg_->addVmask(1, false);
    showMark(Mark::kNone);
}

void TurnPanel::showReplayLeft(double fraction) {
    // The sign fills only the middle of its picture.
    timer_action_fg_->addVmask(mix(0.2, 0.8, fraction), false);
}

void TurnPanel::endReplay() {
    timer_action_fg_->setVisible(false);
    BasicAnims::showByAlpha(timer_action_bg_, 0.4, {.alpha = 0, .alpha_from = timer_action_bg_->alpha()});
}

void TurnPanel::toggleWaitHint() {
    if (stage()) UIHinting::toggleHint(kWaitHint, timer_lbl_, {_l("HINT.BTL.WAIT4SERVER")});
}

void TurnPanel::closeWaitHint() {
    UIDialogUtil::closeContainerByTag(kWaitHint);
}

}  // namespace apsis

/*
 * Draws one building and touches only the marks that differ from what is already on screen.
 * BuildingView::show splits the state among helpers, which remember the last value or sprite in
 * members; std::exchange stores the new one and hands back the old for removal. It can therefore
 * be called as often as wanted, as the strip does during a countdown. The prize and the countdown
 * share one place, so a running lock is passed on as an empty prize.
 */
#include "game/rooms/site/building_view.h"

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/rooms/common/pictures.h"
#include "ui/button.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kInactiveAlpha = 0.5;
constexpr double kLogoScale = 0.4;
constexpr double kPrizeScale = 0.4;
constexpr Placement kBadgePlace = {0, 0, 0, -150};
constexpr double kBadgeBobSeconds = 5;
constexpr double kBadgeBob = -10;
constexpr double kCountdownWidth = 60;
constexpr Point kTickPlace = {-60, -70};
constexpr double kTickScale = 0.2;
constexpr Point kClosedTextPlace = {-175, 0};
constexpr double kClosedTextWidth = 400;

Ref<UISprite> createPrizeBadge(const std::string& prize) {
    if (prize == BuildingScores::PRODIN_WAIT) return picturePanel("miniprl_bg");
    const auto badge = picturePanel("infoslot");
    // A prize that is not a known item still gets its empty slot. A known one must have at least
    // one visual.
    if (const TArtikul* artk = TArtikul::getArtikulByIdd(prize)) {
        addAt(*badge, centredPicture(artk->visuals.front(), kPrizeScale),
              Point(badge->ww(), badge->hh()) / 2.0);
    }
    return badge;
}

Ref<UISprite> createClosedText(const Value& level) {
    const auto text = UIHtmlLabel::create(_l("LABEL.STROY_CLOSEDLVL", {{"lvl", level}}), kClosedTextWidth,
                                          {.font = "title", .shadow = 2, .size = "huge"});
    // The pivot goes to the middle first, so that the quarter turn leaves the text centred where
    // it is placed.
    text->setPivot(text->ww() / 2.0, text->hh() / 2.0);
    text->setRotation(-kPi / 2);
    return text;
}

}  // namespace

void flyUpAndAway(const Ref<UISprite>& sprite) {
    // A badge bobs without end, and that motion would go on pulling at the sprite while it flies
    // off.
    BasicAnims::removeAnims(sprite);
    BasicAnims::unchildByFlyFromXY(sprite, {.alpha = 1, .time = 3, .y_from = -40});
}

BuildingView::BuildingView(const Value& building) {
    name = "building_" + BuildingScores::idOf(building);
    addChild(centredPicture(building["position_url"].textOr()));
    if (const Value level = building["position_type"]["scroll_level"]; !level.isNil()) {
        addAt(*this, createClosedText(level), kClosedTextPlace);
    }
}

void BuildingView::show(const BuildingState& state, int lock_seconds) {
    showLeader(state.corp_win);
    showCountdown(lock_seconds);
    // The empty prize also resets shown_prize_, so the badge is built afresh once the lock has run
    // out.
    showPrize(lock_seconds > 0 ? std::string() : state.bld_prize);
    setAlpha(state.active ? 1 : kInactiveAlpha);
}

void BuildingView::showLeader(int corporation) {
    // The order of the two tests matters: without an action button the leader is not remembered,
    // so it is not mistaken for one already drawn.
    if (!action_button || corporation == std::exchange(shown_leader_, corporation)) return;
    unchild(std::exchange(leader_mark_, nullptr));
    if (corporation == 0) return;
    // Logos are counted from 0, corporations from 1.
    leader_mark_ = picturePanel(Corporations::corporationLogo(corporation - 1));
    leader_mark_->setScale(kLogoScale);
    action_button->addChildAligned(leader_mark_);
}

void BuildingView::showCountdown(int seconds) {
    if (seconds <= 0) {
        unchild(std::exchange(countdown_badge_, nullptr));
        return;
    }
    // The badge lasts for the whole countdown, and only its label is replaced at each call.
    if (!countdown_badge_) {
        countdown_badge_ = picturePanel("miniprl_bg");
        addChildAlignedA(countdown_badge_, kBadgePlace);
    }
    unchild(std::exchange(countdown_label_,
                          UIHtmlLabel::create(std::to_string(seconds), kCountdownWidth,
                                              {.color = 0xFFFFFF, .shadow = 2, .size = "big"})));
    countdown_badge_->addChildAligned(countdown_label_);
}

void BuildingView::showPrize(const std::string& prize) {
    // Leaving here on an unchanged prize keeps the badge's bobbing smooth, since frequent redraws
    // would otherwise restart it.
    if (prize == shown_prize_) return;
    shown_prize_ = prize;
    const bool is_taken = prize == BuildingScores::PRODIN_WAIT;
    // A prize that has just been taken flies away in view of the player. One that is lost or
    // covered by a countdown simply disappears.
    if (const Ref<UISprite> old = std::exchange(prize_badge_, nullptr); is_taken) {
        flyUpAndAway(old);
    } else {
        unchild(old);
    }
    // Comes before the return for an empty prize, because the button must then go back from
    // looting to plain opening.
    if (open_button) {
        open_button->updateLabel(
            _l(is_taken || prize.empty() ? "LABEL.STROY_OPENBLD" : "LABEL.STROY_LOOTBLD"));
    }
    if (prize.empty()) return;
    prize_badge_ = createPrizeBadge(prize);
    addChildAlignedA(prize_badge_, kBadgePlace);
    BasicAnims::decorateWithUpDown(prize_badge_, kBadgeBobSeconds, 0, kBadgeBob);
}

void BuildingView::popTick() {
    const Ref<UISprite> tick = centredPicture("confirm_ok", kTickScale);
    addAt(*this, tick, kTickPlace);
    BasicAnims::unchildByPopInto(tick, 0, 0, {.fade_off = 1, .size = 1, .time = 1});
}

}  // namespace apsis

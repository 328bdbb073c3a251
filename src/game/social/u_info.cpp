/*
 * Shows a player's card: avatar, two purses, level with its experience bar, and tournament wins.
 * The constructor builds the parts and fills them once without fly-offs; later, events about this
 * player or a change of corporation lead to `updateView`. The purses, the level and the bar each
 * remember what they last showed, so they redraw only on a change and can let the difference fly
 * off. The item counts are remembered with the player instead and outlive the card.
 */
#include "game/social/u_info.h"

#include <algorithm>

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "base/number.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "data/user.h"
#include "display/state_man.h"
#include "game/city/corporations.h"
#include "game/quests/game_totz.h"
#include "game/shop/menu_bank.h"
#include "game/social/game_ratings.h"
#include "game/social/player_identity.h"
#include "game/widgets/html_traits.h"
#include "ui/button.h"
#include "ui/feature_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// From the card's top-left corner.
constexpr Placement kAvatarPos = {0, 0, 47, 48};
constexpr Placement kLevelPos = {0, 0, 28, 99};
constexpr Placement kBarPos = {0, 0, 50, 99, 0, 0.5};
constexpr Placement kTournamentPos = {1, 0, -4, 8};
constexpr double kPurseIconX = 104;
constexpr double kPurseLabelX = 126;
constexpr double kGameMoneyY = 30;
constexpr double kRealMoneyY = 65;
constexpr Placement kLogoOnAvatar = {0.5, 0, 0, 9};

constexpr double kPurseWidth = 70;
constexpr double kLevelWidth = 40;
// Caps both figures in the level hint, so that they stay short.
constexpr int kMostExperience = 10'000'000;
constexpr double kShortestBar = 0.1;
constexpr double kRevealSeconds = 0.7;

// A player's level and the experience at which it and the next one begin.
struct LevelSpan {
    explicit LevelSpan(const TUser& user)
        : level(PlayerIdentity::shownLevel(user)),
          from(GameDBv3::getExpByLevel(level)),
          to(GameDBv3::getExpByLevel(level + 1)) {}

    // With a level from 100 to 200, an experience of 150 gives 50 / 101, about 0.5. At 105 the
    // result would be 0.05 and is raised to 0.1, so the bar stays visible. At 200 it is 100 / 101,
    // so the bar is never quite full before the level changes.
    double fractionAt(int experience) const {
        // Also keeps the bounds of the clamp below in order, since `std::clamp` must not be given
        // an upper bound under its lower one.
        if (to <= from) return 1;  // there is no level beyond this one
        return std::max(kShortestBar, std::clamp(experience - from, 1, to - from) / (to - from + 1.0));
    }

    // Must stay the first member: members are initialized in the order of declaration, and the
    // other two are worked out from it.
    int level;
    int from;
    int to;
};

// Gives what was gained within the level and what is still missing. From 100 to 200, an experience
// of 130 reads as 30 gained and 70 to go. Neither figure drops below zero, even if the level lags
// behind the experience.
std::string levelHint(const TUser& user) {
    const LevelSpan span(user);
    return _l("HINT.EXP_FOR_LEVELUP",
              {{"level", span.level},
               {"exp_cur", std::clamp(user.expirience - span.from, 0, kMostExperience)},
               {"exp", std::clamp(span.to - user.expirience, 0, kMostExperience)}});
}

void flyOff(const std::string& icon, double difference, const Ref<UISprite>& from) {
    // Only the plus is added by hand; a negative number brings its own sign.
    UIHinting::addSpriteFlyoff(icon, (difference > 0 ? "+" : "") + numberToText(difference), from);
}

}  // namespace

void UInfo::openPochta(TUser* user) {
    zunStateMan::startTransition(Constants::UISTATE_MAINPOCHT, {.user = user}, true);
}

UInfo::UInfo(const Ref<UISprite>& stg, const TransitionParams& transition_params)
    : UISprite("UInfo"), currentUser(GameDBv3::userOrCurrent(transition_params.user)) {
    addChild(wrapAround("uinfo_bg"));
    freezeDimensions();
    addPurse(money_game_, "HINT.MONEY_GAME", kGameMoneyY);
    addPurse(money_real_, "HINT.MONEY_REAL", kRealMoneyY);
    addLevel();
    addTournamentBadge();
    stg->addChildAlignedA(this, uiLayout().uinfobz_pos);
    // The purses and the level must exist by now, since this writes into their labels. The first
    // values are no change, so nothing flies off.
    updateView(false);
    // The room is not on the stage yet.
    zunFunctor::delayCall(1, whileAlive(this, &UInfo::updateSubstitutes));

    startLocalListener(IConstants::EVNT_USER_PROPSCHANGED,
                       whileAlive(this, [](UInfo& card, const Value& data) {
                           const TUser* user = TUser::fromValue(data);
                           // The event may concern any player. Records are matched by `ref_nick`,
                           // and data without a user is ignored.
                           if (user && user->ref_nick == card.currentUser->ref_nick) card.updateView();
                       }));
    startLocalListener(Constants::EVENTID_UCORPCHANGE,
                       whileAlive(this, [](UInfo& card) { card.updateView(); }));
}

void UInfo::addPurse(Purse& purse, const char* hint_key, double y) {
    addChildAlignedA(wrapAround(purse.icon), {0, 0, kPurseIconX, y});
    purse.label = UIHtmlLabel::glyphLabelCreate("0", kPurseWidth,
                                                {.align = TextAlign::Left, .size = "tiny", .wrap = false});
    addChildAlignedA(purse.label, {0, 0, kPurseLabelX, y, 0, 0.5});
    UIHinting::addOnTapHint(purse.label, _l(hint_key),
                            {.hint_align = UIHinting::HINT_DIR_ATBOTTOM, .useHandCursor = true},
                            [] { MenuBank::openBankMenu(); });
}

void UInfo::addLevel() {
    bar_exp_ = UISprite::create();
    bar_exp_->addChild(wrapAround("uinfo_exp_hbar"));
    addChildAlignedA(bar_exp_, kBarPos);
    addChildAlignedA(wrapAround("uinfo_lbl_bg"), kLevelPos);
    lvl_label_ = UIHtmlLabel::glyphLabelCreate("0", kLevelWidth, {.size = "small"});
    addChildAlignedA(lvl_label_, kLevelPos);
    // The hint's text is made when it is needed and not here, because the experience changes while
    // the card is up.
    UIHinting::addOnTapHint(lvl_label_, {},
                            {.dynamicContent = [user = currentUser] { return ContentList{levelHint(*user)}; },
                             .hint_align = UIHinting::HINT_DIR_ATBOTTOM,
                             .inscreen_force = true,
                             .useHandCursor = true});
}

// Runs once, from the constructor: wins gained while the card is up appear on the next card.
void UInfo::addTournamentBadge() {
    const Value location =
        GameDBv3::getUserGameParamA(nullptr, "__rt_zarvo_locs")[GameTotz::totalizatorLocation()];
    if (location.isNil()) return;
    // The queue's name is part of the property, so a queue "q" is looked up as "battles_q_win".
    // Without any wins there is no badge.
    const int wins = GameDBv3::getUserSrvPropI(currentUser, "battles_" + location["queue"].textOr() + "_win");
    const Ref<UISprite> badge = wins > 0 ? wrapAround("icon_arena") : nullptr;
    if (!badge) return;
    // The size is fixed from the picture before the label is added, as the label takes its width
    // from it.
    badge->freezeDimensions();
    badge->addChildAligned(
        UIHtmlLabel::create(std::to_string(wins), badge->ww(), {.shadow = 2, .size = "def"}), 0.5, 0.8);
    addChildAlignedA(badge, kTournamentPos);
    UIHinting::addOnTapHint(badge, _l("LABEL.MAIN_TOTALIZATORBOJ.WINS", {{"totz_wins", wins}}),
                            {.useHandCursor = true});
}

void UInfo::updateView(bool withFlyOffs) {
    updateAvatar();
    updateSubstitutes();
    updatePurse(money_game_, currentUser->money_game, withFlyOffs);
    updatePurse(money_real_, currentUser->money_real, withFlyOffs);
    // Must come before the level is stored below. It compares `prev_level_` with the current level
    // to see that the bar's ends have moved.
    updateExperience(withFlyOffs);
    // The exchange stores the new level and returns the old one, so the label is rewritten only
    // when they differ.
    if (std::exchange(prev_level_, currentUser->level) != currentUser->level) {
        UIHtmlLabel::glyphLabelUpdate(lvl_label_, std::to_string(currentUser->level));
    }
}

void UInfo::updateAvatar() {
    const std::string picture = PlayerIdentity::getRefpp4UserImg(currentUser, PlayerIdentity::kNoBadges);
    // The default of -1 stands for no corporation, as 0 is a valid number and gets its logo.
    const int corporation = GameDBv3::getUserSrvPropI(currentUser, "home_corporation", -1);
    // The avatar is made anew on each update, so the logo and the tap handler have to be attached
    // again each time.
    unchild(ua_ppic_);
    ua_ppic_ = UIHtmlTraits::getUserImg(neutralizePicture(picture));
    ua_ppic_->name = "ua_ppic";
    addChildAlignedA(ua_ppic_, kAvatarPos);
    if (corporation >= 0) {
        ua_ppic_->addChildAlignedA(wrapAround(Corporations::smallCorporationLogo(corporation)),
                                   kLogoOnAvatar);
    }
    UIButton::addOnTap(ua_ppic_, [] { GameRatings::showUserRating(nullptr, GameRatings::kTraitsPage, true); },
                       {.useHandCursor = true});
}

// The counts are kept with the player, so what changed while no card was up flies off the next one.
void UInfo::updateSubstitutes() {
    // Returning before anything is stored keeps the difference for a later call. The constructor's
    // first update ends here, and its delayed call does the work.
    if (!stage()) return;
    const Value seen = currentUser->anydata.ensureRecord("artk_price_subst_h");
    for (const auto& [artikul_id, icon] : featureLooks().UIHtmlTraits.artk_price_subst) {
        const int count = currentUser->getArtfCountByArtkId(artikul_id);
        // An item never counted before takes its present count as the old one, so nothing flies
        // off. With 3 remembered and 5 now, "+2" does.
        const int before = seen[artikul_id].intOr(count);
        if (count != before) flyOff(icon, count - before, bar_exp_);
        seen.set(std::to_string(artikul_id), count);
    }
}

// `shown` is empty until the first call and equals no amount then, not even zero, so the label is
// always written once. Later a purse going from 100 to 70 lets "-30" fly off.
void UInfo::updatePurse(Purse& purse, double amount, bool withFlyOffs) {
    if (purse.shown == amount) return;
    if (withFlyOffs && purse.shown) flyOff(purse.icon, amount - *purse.shown, purse.label);
    purse.shown = amount;
    UIHtmlLabel::glyphLabelUpdate(purse.label, numberToText(amount));
}

void UInfo::updateExperience(bool withFlyOffs) {
    const int experience = currentUser->expirience;
    // The level follows the experience a moment later, and moves the bar's ends.
    if (prev_exp_cur_ == experience && prev_level_ == currentUser->level) return;
    // On the first call the fallback makes both sides equal, so the empty optional is not read in
    // the next line. A change of level alone redraws the bar but lets nothing fly.
    if (withFlyOffs && prev_exp_cur_.value_or(experience) != experience) {
        flyOff("skill_exp", experience - *prev_exp_cur_, bar_exp_);
    }
    // The fraction is taken from the level as it is now, so after a new level the bar is measured
    // between the new ends. Without fly-offs the reveal takes no time.
    BasicAnims::showByHorizontalReveal(bar_exp_, LevelSpan(*currentUser).fractionAt(experience),
                                       withFlyOffs ? kRevealSeconds : 0);
    prev_exp_cur_ = experience;
}

}  // namespace apsis

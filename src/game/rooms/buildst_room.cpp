/*
 * Assembles the building site and decides what the player meets on entering it. The constructor
 * adds the parts, starts the timer and draws the view, then leaves the tutorial to a short delay
 * and the greeting to `welcome`. Two flags that hold for the whole run steer this: one grants the
 * buying mode, the other the arrow at the way out, and the arrow stays away once the buying mode
 * has been granted. The other functions mostly answer taps that lead to the city, to a clan room,
 * or to an attack or a cure.
 */
#include "game/rooms/buildst_room.h"

#include "assets/layout.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/process_flags.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/city/room.h"
#include "game/city/room_buttons.h"
#include "game/quests/game_quests.h"
#include "game/rooms/common/looks.h"
#include "game/rooms/virus_lock.h"
#include "game/social/game_ratings.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr char kBuyModeFlag[] = "bldstbuy_mode_force2";
constexpr char kIntroArrowFlag[] = "__buildst_tutarr";

constexpr Point kInventoryOffset = {120, 185};
constexpr double kWorkshopShift = 200;
constexpr double kButtonStep = 65;
constexpr double kTutorialDelayMs = 100;
constexpr double kArrowDelayMs = 2000;
constexpr double kArrowSeconds = 5;
constexpr int kArrowBob = 30;

// The order of the tests matters: a player who has already won prizes must not use up the flag,
// which `showIntroArrow` reads too. With 0 wins the first call in a run gives true and later ones
// false; with 2 wins the result is false and the flag stays untouched.
bool claimBuyMode(const TUser* user) {
    return GameDBv3::getUserSrvPropI(user, "bld_prizes_wins") == 0 && firstTimeInProcess(kBuyModeFlag);
}

void leaveForCity() {
    // A further tap during the animated change of state must not start another transition.
    if (Shutters::isStateTranGrad()) return;
    zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.grad_animated = true});
}

// The target may be gone when the two seconds are over, in which case no arrow appears. Otherwise
// the arrow closes by itself after five seconds.
void pointAtLater(const Ref<UISprite>& target) {
    zunFunctor::delayCall(kArrowDelayMs, whileAlive(target, [](UISprite& alive) {
                              UIHinting::addSpriteArrow(
                                  &alive, 0, kArrowBob,
                                  {.autoclose = kArrowSeconds, .refpic = "tutorial_arrow"});
                          }));
}

Ref<UIButton> iconButton(std::string_view label_key, std::string_view style, ClickAction action) {
    return UIButton::create(_l(label_key), style,
                            {.label_xoff = room_looks::kIconLabelShift, .onOk = std::move(action)});
}

}  // namespace

bool BuildstRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<BuildstRoom>(phase, state, params,
                                    {.assets = &stateAssetsList, .gradient = true, .indicator = "buildst"});
}

Ref<BuildstRoom> BuildstRoom::onStage() {
    return roomOnStage<BuildstRoom>(Constants::UISTATE_MAINBUILDST);
}

// A null `user` stands for the current player. The virus lock is tested only for the player's own
// clan room, and a missing clan only for someone else's: without a clan, the player's own room is
// where one is created.
void BuildstRoom::openArtel(TUser* user, bool fromMap) {
    user = GameDBv3::userOrCurrent(user);
    if (Core::isCurrentUser(user)) {
        if (warnVirusLock()) return;
    } else if (user->stat_clan.empty()) {
        zunMixins::STAT_HIT({.manual = true, .page = "show/artel/lock"});
        UIDialog::showAlert(_l("LABEL.ARTEL_LOCKED_NOTCREATED"), {.title = _l("ATTENTION")});
        return;
    }
    const char* back = fromMap ? Constants::UISTATE_MAINCITY : Constants::UISTATE_MAINBUILDST;
    zunStateMan::startTransition(Constants::UISTATE_MAINARTEL,
                                 {.extra = Value::record({{"back", back}}), .user = user}, true);
}

// `tutor_buy_mode` is const and needs `currentUser`, so it is set here, once the `PlayerRoom` base
// has been constructed. Constructing a site can therefore use up the run's buying mode.
BuildstRoom::BuildstRoom(const TransitionParams& params)
    : PlayerRoom(params, "station-factories"), tutor_buy_mode(claimBuyMode(currentUser)) {
    if (isUserHome) addStrip();
    addInventoryButton(*this, currentUser, kInventoryOffset);
    uiUserInfo = make<UInfo>(this, params);
    const Ref<UIButton> close =
        addCloseButton(isUserHome ? "LABEL.RETURN_ORBIT" : "LABEL.RETURN_HOME", &leaveForCity);
    close->makeEscButton();
    UIDialogUtil::tagContainer(close, kCloseButtonTag);
    uiFriends = make<UFriends>(this, params);
    isUserHome ? addHomeButtons() : addVisitButtons();

    redrawOn(IConstants::EVNT_USER_ARTFCHANGED);
    startRoomTimer("BuildstRoom_onTimer");
    updateView();
    toggleMusic(kBuildingMusic);
    UFriends::createUpperPanel(this, _l("TITLE.UPPERP.BUILDST"));
    GameQuests::UpdateQQInfo(currentUser);
    // The delay lets the constructor finish before a tutorial opens, and a room closed within
    // those 100 ms shows none.
    zunFunctor::delayCall(kTutorialDelayMs, whileAlive(this, &BuildstRoom::showTutorial));
    welcome(close);
}

// The close button is passed in as the arrow's target, and is used only at home when
// `annoyOnLogin` returns false. The shutters must open on both paths, so that call stays outside
// the branches.
void BuildstRoom::welcome(const Ref<UIButton>& close) {
    if (isUserHome) {
        zunMixins::STAT_HIT({.manual = true, .page = "show/buildst/open"});
        if (!UInfo::annoyOnLogin()) showIntroArrow(close);
    } else {
        GameRatings::showUserRating(currentUser, GameRatings::kTraitsPage, true, this);
    }
    openShuttersSoon();
}

void BuildstRoom::addHomeButtons() {
    workshop_button_ = iconButton("LABEL.MASTERSKAYA_BT", "defbt_reserch",
                                  [user = currentUser] { GameQuests::ShowMasterskaya(user); });
    addChildAlignedA(workshop_button_, uiLayout().station_mastres_pos, kWorkshopShift);
    UIDialogUtil::tagContainer(workshop_button_, kWorkshopButtonTag);
}

// `drop` stacks the buttons downwards from one anchor. If the friend has a clan, its button sits
// at 0 and the attack button at 65; without a clan the attack button moves up to 0.
void BuildstRoom::addVisitButtons() {
    double drop = 0;
    if (!currentUser->stat_clan.empty()) {
        addChildAlignedA(
            iconButton("LABEL.ARTEL_BT", "defbt_artel", [user = currentUser] { openArtel(user, false); }),
            uiLayout().station_mastres_pos, 0, drop);
        drop += kButtonStep;
    }
    if (!canBeAttacked(*currentUser)) return;
    const auto attack = iconButton("LABEL.MAGHACK.BT", "defbt_bugaction",
                                   whileAlive(this, [](BuildstRoom& room) { room.startBugAction(); }));
    addChildAlignedA(attack, uiLayout().station_mastres_pos, 0, drop);
    UIDialogUtil::tagContainer(attack, kVirusButtonTag);
    pointAtLater(attack);
}

void BuildstRoom::showTutorial() const {
    if (!isUserHome) {
        GameTutorial::showTutorById("TUTORIAL.STROY_PLATFORM_FVISIT");
    } else if (tutor_buy_mode) {
        GameTutorial::showTutorById("TUTORIAL.BLDST_B", {.bg_style = dialog_looks::kNoticeBackground,
                                                         .prob = GameTutorial::PROB_EVERY_TIME});
        // Registered right after the first tutorial is requested, so that the second follows it
        // instead of opening on top of it.
        GameTutorial::setOnTutorShown(
            [] { GameTutorial::showTutorById("TUTORIAL.BLDST_C", {.prob = GameTutorial::PROB_EVERY_TIME}); });
    }
}

void BuildstRoom::showIntroArrow(const Ref<UISprite>& target) {
    if (!target || zunMixins::SINGLETONS[kBuyModeFlag].truthy()) return;
    // The flag is taken before the tutorial is checked. If a tutorial is active at that moment,
    // the arrow is not shown later in the run either.
    if (firstTimeInProcess(kIntroArrowFlag) && !GameTutorial::isTutorialActive()) pointAtLater(target);
}

// `check_online` set to false skips only the online check. Whether the friend can be attacked is
// tested again here, as that may have changed since the button was drawn, and no offer is made
// while the room is locked by a dialog.
void BuildstRoom::startBugAction(bool check_online) {
    if (isUserHome) return cureVirus(true);
    if (!canBeAttacked(*currentUser) || (check_online && !passesOnlineCheck(*currentUser))) return;
    if (!UIDialogUtil::modalityIsLocked(this)) offerAttack(*currentUser);
}

}  // namespace apsis

/*
 * Builds the station screen layer by layer in the constructor, then keeps it current with an event
 * listener and a ping timer. The backdrop and the chapter list's layer go in first, then the
 * friends and info panels, then the layer for the trophies and inventory buttons. The chapter
 * list, those buttons and the welcome appear only when the station belongs to the current user.
 * The first talk is tried last, when the room is complete, and its answer decides who starts the
 * music. The way out passes through a check that can put the tutorial's offer in front of the
 * player.
 */
#include "game/station/station_room.h"

#include <algorithm>

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/city/room.h"
#include "game/city/room_buttons.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "game/station/backdrops.h"
#include "game/story/comix_toc.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/area_scrollable.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr char kEditorSwitch[] = "_editor_enab";
constexpr int kEditorInDebugMode = 2;
constexpr double kSwitchDelayMs = 100;
constexpr double kPingTickMs = 100;
constexpr double kArrowDelayMs = 2000;

// From the layout's base of a room's buttons.
constexpr Point kInventoryOffset = {120, 185};
// In the same column as the inventory button, 245 - 185 = 60 further down.
constexpr Point kTrophiesOffset = {120, 245};
constexpr double kEditorBelowExit = 60;

// At the talk to read or else at the way out.
void pointTheWay() {
    // A running tutorial gives its own directions, and a second pointer would compete with them.
    if (GameTutorial::isTutorialActive()) return;
    const auto unread = UIDialogUtil::getContainer(ComixTOC::kUnreadButtonTag);
    const auto target = unread ? unread : UIDialogUtil::getContainer(StationRoom::kExitButtonTag);
    // Kiosk mode adds no exit button, so with no unread talk there may be nothing to point at.
    if (!target || !target->isShown()) return;
    constexpr int kDistance = 30;
    // The offset's sign follows the chosen edge: +30 from the right edge of a talk's button, -30
    // from the left edge of the exit button.
    UIHinting::addSpriteArrow(
        target, unread ? kDistance : -kDistance, 0,
        {.autoclose = 5, .frac_pos = {unread ? 1.0 : 0.0, 0.5}, .refpic = "tutorial_arrow"});
}

}  // namespace

std::vector<std::string> StationRoom::stateAssetsList(TransitionParams& transition_params) {
    return nothingToPreload(transition_params);
}

bool StationRoom::stateController(zunStateMan::Phase phase, zunStateMan& state_man,
                                  TransitionParams& transition_params) {
    return controlRoom<StationRoom>(
        phase, state_man, transition_params,
        {.assets = &stateAssetsList, .gradient = true, .resume_delay_ms = kSwitchDelayMs});
}

// The button is looked up first, so the state of the talks is not worked out when no such button
// is present. This runs after each shown talk, hence reuse_present, which keeps repeated calls
// from piling up decorations.
void StationRoom::updateStorylineBt() {
    const auto entrance = UIDialogUtil::getContainer(kEntranceTag);
    const auto talks = entrance ? ComixTOC::getStorylineTOCState() : std::nullopt;
    const auto is_waiting = [](const TalkStatus& talk) { return talk.isopened && !talk.isread; };
    if (talks && std::any_of(talks->begin(), talks->end(), is_waiting)) {
        BasicAnims::decorateWithFlickering(entrance, {.autostop = 2, .reuse_present = true});
    }
}

StationRoom::StationRoom(const TransitionParams& params)
    : currentUser(GameDBv3::userOrCurrent(params.user)),
      isUserHome(Core::isCurrentUser(currentUser)),
      bg_main2_(UISprite::create()),
      bg_main3_(UISprite::create()) {
    // Has to come before the listener, welcome and startFirstTalk, which all lead to code that
    // uses ctoc without testing it.
    ctoc = make<ComixTOC>(chapterListHost());
    addBackdrop();
    make<UFriends>(this, params);
    make<UInfo>(this, params);
    bg_main3_->freezeDimensions(ww(), hh());
    addChild(bg_main3_);
    UFriends::createUpperPanel(this, _l("TITLE.UPPERP.STATION"));

    if (!zunConfigs::IS_KIOSKMODE) addExitButton();
    if (isUserHome) addHomeButtons();
    // Must stay ahead of the next check: in debug mode it stores 2, which is above 0, and so the
    // owner's station gets the editor button.
    if (zunConfigs::IS_DEBUG) zunMixins::SINGLETONS.set(kEditorSwitch, kEditorInDebugMode);
    if (isUserHome && zunMixins::SINGLETONS[kEditorSwitch].intOr(0) > 0) addEditorButton();

    startLocalListener(IConstants::EVNT_USER_CLEARSCHANGED,
                       Action<const Value&>(whileAlive(this, &StationRoom::updateStorylineView)));
    startLocalTimer_tf(kPingTickMs, &Core::checkUserPings, "StationRoom_onTimer");
    GameQuests::UpdateQQInfo(currentUser);
    zunMixins::STAT_HIT({.manual = true, .page = "show/station/open"});

    if (isUserHome) welcome();
    if (!startFirstTalk()) BuildstRoom::toggleMusic(BuildstRoom::kLobbyMusic);
}

StationRoom::~StationRoom() = default;

void StationRoom::addBackdrop() {
    const auto backdrop = addRoomBackdrop(*this);
    Backdrops::addBgSolStanc(backdrop);
    bg_main2_->freezeDimensions(ww(), hh());
    addChildAlignedA(bg_main2_, uiLayout().mainbg_pos);
}

void StationRoom::addExitButton() {
    const auto exit =
        UIButton::create(_lh("LABEL.RETURN_ORBIT"), "def", {.onOk = whileAlive(this, &StationRoom::leave)});
    addChildAlignedA(exit, uiLayout().station_close_pos);
    UIDialogUtil::tagContainer(exit, kExitButtonTag);
}

// The trophies button is there for each owner, while the inventory button is held back from
// newcomers and in kiosk mode.
void StationRoom::addHomeButtons() {
    const auto trophies =
        UIButton::create(_l("LABEL.STORYLINE.TROF"), "defbt_reserch",
                         {.label_xoff = 20, .onOk = whileAlive(this, &StationRoom::showArts)});
    bg_main3_->addChildAlignedA(trophies, uiLayout().uinfost_pos, kTrophiesOffset.x, kTrophiesOffset.y);
    addGlint(trophies);
    if (!GameQuests::isUserSuperNoob() && !zunConfigs::IS_KIOSKMODE)
        addInventoryButton(*this, currentUser, kInventoryOffset);
}

void StationRoom::addEditorButton() {
    const auto editor = UIButton::create(_l("LABEL.EDITOR.BFE"));
    editor->setOnClick([] { zunStateMan::startTransition(Constants::UISTATE_BFEDITOR); });
    addChildAlignedA(editor, uiLayout().station_close_pos, 0, kEditorBelowExit);
}

// The list is built first because its unread buttons carry the tag that pointTheWay looks for 2000
// ms later. If the player has left by then, the arrow is dropped.
void StationRoom::welcome() {
    updateStorylineView();
    zunStateMan::execOnStateSwitch(Constants::UISTATE_MAINSTATION, this);
    if (!GameTutorial::isTutorialActive()) UInfo::annoyOnLogin();
    zunFunctor::delayCall(kArrowDelayMs, whileAlive(this, [](StationRoom&) { pointTheWay(); }));
}

// Rebuilds the whole list instead of patching rows, and takes the old one off first, or the two
// would overlap. The new root is null on another user's station and also when generateStoryTOC has
// no state to show.
void StationRoom::updateStorylineView() {
    unchild(storyline_root_);
    storyline_root_ = isUserHome ? ctoc->generateStoryTOC() : nullptr;
    bg_main2_->addChildAlignedA(storyline_root_, uiLayout().station_chaptr_pos);
}

void StationRoom::showArts() {
    zunStateMan::startTransition(Constants::UISTATE_VNTROF, {.user = currentUser});
}

// While Shutters reports a gradient transition, a tap does nothing, so repeated taps do not start
// the transition again.
void StationRoom::leave() {
    if (mustLearnBeforeLeaving()) {
        offerTutorial();
    } else if (!Shutters::isStateTranGrad()) {
        zunStateMan::startTransition(Constants::UISTATE_MAINCITY,
                                     {.grad_animated = true, .user = currentUser});
    }
}

}  // namespace apsis

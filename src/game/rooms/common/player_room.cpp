/*
 * Builds what the rooms of a player share: the backdrop, the close button, redrawing on events and
 * the periodic ping check. PlayerRoom settles whose room it is, and FramedRoom adds the frame, the
 * friends and info widgets and the upper panel. A derived room then hangs its content in the
 * frame's bay or well, subscribes with redrawOn and starts its timer. Events arrive at
 * onBroadcast, which asks the room's own updateView for a full redraw.
 */
#include "game/rooms/common/player_room.h"

#include "assets/layout.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/city/room.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "game/station/backdrops.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr double kTimerMs = 100;
constexpr double kHelpArrowDelayMs = 500;
constexpr double kWellShift = 34;
constexpr Point kBayShift = {44, -62};

Ref<UISprite> createFrame() {
    const auto frame = UISprite::create();
    frame->addChild(UISprite::wrapAround("zmod_fg"));
    // Frozen at the picture's size, so that children added later do not move the places measured
    // from its edges.
    frame->freezeDimensions();
    return frame;
}

}  // namespace

std::vector<std::string> PlayerRoom::stateAssetsList(TransitionParams& params) {
    return nothingToPreload(params);
}

// currentUser has to be declared before isUserHome, since members are initialised in declaration
// order and the second reads the first.
PlayerRoom::PlayerRoom(const TransitionParams& params, std::string help_page)
    : currentUser(GameDBv3::userOrCurrent(params.user)),
      isUserHome(Core::isCurrentUser(currentUser)),
      bg_main(addRoomBackdrop(*this)) {
    UFriends::activePageShowWikiHelp = std::move(help_page);
}

bool PlayerRoom::onTimer() {
    Core::checkUserPings();
    return false;
}

Ref<UIButton> PlayerRoom::addCloseButton(std::string_view label_key, ClickAction leave) {
    const auto button = UIButton::create(_l(label_key), "def", {.onOk = std::move(leave)});
    addChildAlignedA(button, uiLayout().station_close_pos);
    return button;
}

void PlayerRoom::redrawOn(std::string_view event) {
    startLocalListener(event, Action<const Value&>(whileAlive(this, &PlayerRoom::onBroadcast)));
}

// At 100 ms the check runs about ten times a second, for as long as onTimer returns false.
void PlayerRoom::startRoomTimer(std::string_view timer_name) {
    startLocalTimer_tf(kTimerMs, whileAlive(this, &PlayerRoom::onTimer), timer_name);
}

FramedRoom::FramedRoom(const TransitionParams& params, const Look& look)
    : PlayerRoom(params, look.help_page), zmod_fg(createFrame()) {
    if (look.with_station) Backdrops::addBgSolStanc(bg_main);
    addChildAlignedA(zmod_fg, uiLayout().trofy_main_cpos);
    uiFriends = make<UFriends>(this, params);
    uiUserInfo = make<UInfo>(this, params);
    UFriends::createUpperPanel(this, _l(look.title_key));
}

Ref<UISprite> FramedRoom::addContentLayer() {
    const auto layer = UISprite::create();
    layer->freezeDimensions(kContentSize.x, kContentSize.y);
    addToWell(layer, uiLayout().trofy_mnlayr_cpos);
    return layer;
}

void FramedRoom::addToBay(const Ref<UISprite>& panel) {
    zmod_fg->addChildAlignedA(panel, uiLayout().trofy_inv_cpos, kBayShift.x, kBayShift.y);
}

void FramedRoom::addToWell(const Ref<UISprite>& child, const Placement& at) {
    zmod_fg->addChildAlignedA(child, at, kWellShift);
}

void FramedRoom::greet(std::string stat_page, std::string help_arrow_id) {
    zunMixins::STAT_HIT({.manual = true, .page = std::move(stat_page)});
    // The tutorial is checked when the delay ends, so one that begins within those 500 ms also
    // suppresses the arrow.
    const auto point = [id = std::move(help_arrow_id)](FramedRoom&) {
        if (GameTutorial::isTutorialActive()) return;
        GameTutorial::nagButtonById(UIDialogUtil::getContainer(UFriends::kHelpButtonTag), id);
    };
    zunFunctor::delayCall(kHelpArrowDelayMs, whileAlive(this, point));
}

}  // namespace apsis

/*
 * Builds the bar of side buttons and, except on mobile, a list of friends, top players or active
 * players that slides in and out. A switch goes through `setFriendpanelMode`, which picks the
 * view, has `updateView` rebuild the content and then moves the bar. The view, the scroll offset
 * and the open state are static, so the bar of the next room carries on where the last one
 * stopped. Timers and events refresh the data while the bar lives, and the list works only in the
 * player's own room.
 */
#include "game/social/u_friends.h"

#include "anim/basic_anims.h"
#include "assets/game_packs.h"
#include "assets/layout.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "core/array_util.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "display/state_man.h"
#include "game/shop/menu_bank.h"
#include "game/social/chat/notice_panels.h"
#include "game/social/friends/friend_tile.h"
#include "game/social/game_ratings.h"
#include "game/social/menu_chat.h"
#include "game/social/ratings/rating_frame.h"
#include "game/social/u_info.h"
#include "game/widgets/game_wiki.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

constexpr Point kBarSize = {850, 250};
constexpr double kRefreshMs = 10'000;
constexpr double kSlideSeconds = 0.5;
constexpr double kSlideBounce = 5;
constexpr int kTilesOnPage = 8;
constexpr double kTileGap = 5;
constexpr double kTitleWidth = 140;
constexpr Point kTitleShift = {8, 22};
constexpr double kNoticeTextWidth = 300;
// Of the page buttons, beside the list's ends.
constexpr double kPreviousPageShift = -22;
constexpr double kNextPageShift = 20;

Ref<UIButton> addSideButton(UISprite& bar, const char* style, const Placement& at, ClickAction action) {
    const Ref<UIButton> button = UIButton::create({}, style, {.onOk = std::move(action)});
    bar.addChildAlignedA(button, at);
    return button;
}

// The first item of the top players, as wide as two tiles.
Ref<UISprite> createLadderButtons() {
    const Ref<UISprite> panel = UISprite::create();
    // Two tiles and the gap between them, so the panel takes exactly the space of two list items
    // and the tiles after it keep their spacing.
    panel->freezeDimensions(2 * FriendTile::kWidth + kTileGap, FriendTile::kHeight);
    // The two buttons are centred at a quarter and at three quarters of the height.
    double yfrac = 0.25;
    for (const Ref<UIButton>& button : {createCorpRatingButton(), createClanRatingButton()}) {
        button->setScale(static_cast<double>(panel->ww()) / button->ww());
        panel->addChildAligned(button, 0.5, yfrac);
        yfrac += 0.5;
    }
    return panel;
}

void explainKillBonuses() {
    constexpr const char* kShownFlag = "__killb_warna";
    constexpr double kRepeatSeconds = 1.5 * GameDBv3::kSecondsPerDay;
    constexpr double kDelayMs = 2000;
    constexpr double kPanelSeconds = 7;
    constexpr double kPanelWidth = 500;
    // The flag keeps the panel to one showing while the program runs, however often the list is
    // rebuilt. The check below it also spaces the showings a day and a half apart.
    if (zunMixins::SINGLETONS[kShownFlag].truthy()) return;
    if (!zunTimeUtil::spanCheckElapsedSecSO("killb_warna", kRepeatSeconds)) return;
    zunMixins::SINGLETONS.set(kShownFlag, 1);
    zunFunctor::delayCall(kDelayMs, [] {
        UIHinting::addInfoPanel(_lh("INFOPANEL.PLAYERKIL_BNS"), dialog_looks::kNoticeBackground,
                                {.close_bt = true, .time = kPanelSeconds, .ww = kPanelWidth});
    });
}

}  // namespace

// Reads the page name at the moment of the click, so a room may set it before or after it creates
// the bar.
void UFriends::ShowWikiHelpA() {
    GameWiki::ShowWikiHelp(activePageShowWikiHelp);
}

UFriends::UFriends(const Ref<UISprite>& stg, const TransitionParams& transition_params)
    : UISprite("UFriends"),
      currentUser(GameDBv3::userOrCurrent(transition_params.user)),
      isUserHome(Core::isCurrentUser(currentUser)) {
    const bool has_list = zunConfigs::IS_MOBILE == 0;
    freezeDimensions(kBarSize.x, kBarSize.y);
    if (has_list) addPanel();
    // Without friends from the host the friends view has no switch, and the statistics button
    // moves into the empty place. That is done only where there are switches at all.
    addSideButtons(has_list && !Core::currentUserFriendsPresent);

    stg->addChildAlignedA(this, uiLayout().friends_panel_pos);
    // This is the open position, from which `setFriendpanelVisib` works out both ends of the
    // slide. It must be read after the bar is placed and before `moveBy` shifts it.
    view_iniy_ = y();
    if (friendpanel_visible && isUserHome) {
        // The bar already stands in its open place, so only the content is drawn, without a slide.
        // If no view was ever chosen, the friends come first.
        setFriendpanelMode(currentView == kNoView ? kFriends : currentView, false);
    } else {
        moveBy(0, uiLayout().friends_panel_content_size.slide);
    }
    pinToStage(this);
    MenuChat::installChatButton(this);
}

void UFriends::addPanel() {
    addChild(wrapAround("friend_panel"));
    title_ = UIHtmlLabel::glyphLabelCreate(" ", kTitleWidth, {.size = "small"});
    addChildAlignedA(title_, uiLayout().friends_title_pos, kTitleShift.x, kTitleShift.y);
    // The pivot goes to the label's middle before the quarter turn; otherwise the title would
    // swing round another point and away from its place.
    title_->setPivot(kTitleWidth / 2, title_->hh() / 2.0);
    title_->setRotation(-kPi / 2);
    if (isUserHome) addViewSwitches();

    // The timers tick more often than the server is asked: each handler checks its own time span
    // before it sends a request. The friends timer also looks for changes among the active
    // players.
    startLocalTimer_tf(kRefreshMs, whileAlive(this, [](UFriends& bar) { bar.rerequestFriends(false); }));
    startLocalTimer_tf(kRefreshMs, whileAlive(this, [](UFriends& bar) { bar.rerequestRatings(false); }));
    for (const char* event : {IConstants::EVNT_USER_FRENDSUPDATED, +Constants::EVENTID_VITRIN}) {
        startLocalListener(event, whileAlive(this, &UFriends::updateView));
    }
}

void UFriends::addViewSwitches() {
    const UiLayout& layout = uiLayout();
    const Placement places[] = {layout.friends_userswitch_pos, layout.friends_rateswitch_pos,
                                layout.friends_1hrswitch_pos};
    for (const View view : {kFriends, kTopPlayers, kMostActive}) {
        // The friends switch then stays null in `switches_`, so whoever walks that array must
        // check its entries.
        if (view == kFriends && !Core::currentUserFriendsPresent) continue;
        const Ref<UIButton> button =
            addSideButton(*this, "friend_switch_off", places[view - 1],
                          whileAlive(this, [view](UFriends& bar) { bar.setFriendpanelMode(view, true); }));
        button->addCheckboxState(1, "defbt_active");
        // The numbers of `View` are part of the picture names here and of the title keys in
        // `updateView`. They also index `switches_` and `places`, less one, so they cannot be
        // renumbered freely.
        button->addInfomark(wrapAround("friend_icon" + std::to_string(view)));
        button->modalityAware = false;
        switches_[view - 1] = button;
    }
}

void UFriends::addSideButtons(bool stats_in_switch_place) {
    const UiLayout& layout = uiLayout();
    const bool is_kiosk = zunConfigs::IS_KIOSKMODE > 0;
    // Comes before the check for home because a visitor gets this button too; it opens the mail of
    // the player whose room this is.
    if (!is_kiosk) {
        // Its look says whether parcels wait as the room opens.
        const char* style = currentUser->pochta.empty() ? "uinfo_pochta" : "uinfo_pochta2";
        const auto open = [user = currentUser] { UInfo::openPochta(user); };
        UIDialogUtil::tagContainer(addSideButton(*this, style, layout.friends_pochtabt_pos, open),
                                   kMailButtonTag);
    }
    // The help, bank and statistics buttons are for the player's own room only.
    if (!isUserHome) return;

    const Ref<UIButton> help =
        addSideButton(*this, "defbt_info", layout.friends_gameinfo_pos, &ShowWikiHelpA);
    help->modalityAware = false;
    UIDialogUtil::tagContainer(help, kHelpButtonTag);

    if (MenuBank::isBankAllowed() || zunConfigs::IS_DEBUG > 0) {
        const char* style =
            MenuBank::getBankStackes(currentUser).promo_action ? "uinfo_btbank2" : "uinfo_btbank";
        const auto open = [] { MenuBank::openBankMenu(); };
        UIDialogUtil::tagContainer(addSideButton(*this, style, layout.friends_bankbt_pos, open),
                                   kBankButtonTag);
    }
    addSideButton(*this, "uinfo_stata",
                  stats_in_switch_place ? layout.friends_userswitch_pos : layout.friends_userstat_pos,
                  [] { GameRatings::showUserRating(nullptr, GameRatings::kTraitsPage, true); });
}

// With `forcevisib` this acts as a switch: a click on the view that is already open shuts the
// list, and any other click shows its view and opens the list. Without it the content changes and
// the bar stays where it is.
void UFriends::setFriendpanelMode(View vm, bool forcevisib) {
    if (!isUserHome) return;
    if (forcevisib && friendpanel_visible && vm == currentView) return setFriendpanelVisib(false);
    // There is nothing to list without friends from the host, so the active players stand in for
    // them. This also covers the constructor, which asks for the friends by default.
    if (vm == kFriends && !Core::currentUserFriendsPresent) vm = kMostActive;
    // The offset belongs to one view. It survives a redraw or a change of room, but another view
    // starts at its beginning.
    if (vm != currentView) currentViewOffset = 0;
    currentView = vm;
    updateView();
    if (forcevisib) setFriendpanelVisib(true);
}

// The bar is put at its final place at once and the animation only plays the way there. With a
// slide of 100, opening sets the open position and flies in from +100; shutting sets it 100 lower
// and flies from -100, which is where the open bar stood.
void UFriends::setFriendpanelVisib(bool onoff) {
    if (!isUserHome || onoff == friendpanel_visible) return;
    friendpanel_visible = onoff;
    const double slide = uiLayout().friends_panel_content_size.slide;
    // A slide that is still running has to go first, or it would go on moving the bar away from
    // the position set next.
    BasicAnims::removeAnims(this);
    setY(onoff ? view_iniy_ : view_iniy_ + slide);
    BasicAnims::showByFlyFromXY(
        this, {.time = kSlideSeconds, .y_from = onoff ? slide : -slide, .y_from2 = kSlideBounce});
}

void UFriends::updateSwitches() {
    for (const View view : {kFriends, kTopPlayers, kMostActive}) {
        const Ref<UIButton>& button = switches_[view - 1];
        if (button) button->setCheckboxState(view == currentView ? 1 : 0);
    }
}

void UFriends::updateView() {
    // `title_` is null where the constructor made no list, as on mobile. The chosen view is still
    // remembered there, but nothing is drawn.
    if (!zunHostSpecials::is3DActive() || currentView == kNoView || !title_ || !isUserHome) return;
    unchild(content_);
    content_ = UISprite::create();
    content_->freezeDimensions(kBarSize.x, kBarSize.y);
    addChild(content_);
    UIHtmlLabel::glyphLabelUpdate(title_, _l("TITLE.FRIEND_PANEL_MODE" + std::to_string(currentView)));
    updateSwitches();

    if (currentView == kFriends) {
        FriendEntries entries = friendsInGame();
        // Asked before `appendSlots`, which fills up the same vector. Afterwards a player without
        // friends would seem to have some and get page buttons.
        const bool has_friends = !entries.empty();
        appendSlots(entries);
        showList(std::move(entries), ResCommon::FRIENDS_LIMIT, has_friends);
    } else if (currentView == kMostActive) {
        FriendEntries entries;
        const bool has_players = addChatUsersForFriendPanel(entries) > 0;
        showList(std::move(entries), ResCommon::RACTIVE_LIMIT, has_players);
    } else if (Core::ratings_list) {
        // A null list means that the ratings have not arrived, and the notice is shown instead. An
        // empty one has arrived, and gives a list without page buttons.
        showList(topPlayers(), ResCommon::RATINGS_LIMIT, !Core::ratings_list->empty());
    } else {
        showLoadingNotice();
    }
}

void UFriends::showList(FriendEntries entries, int limit, bool with_paging) {
    // Trimmed before the ladder panel is added, so the panel does not count towards the limit.
    zunArrayUtil::trimArrayRight(entries, limit);
    ContentList items;
    if (currentView == kTopPlayers) items.push_back(createLadderButtons());
    bool has_kill_bonus = false;
    for (FriendEntry& entry : entries) {
        // The entry is moved into the tile and must not be read after this line, so the tile is
        // asked about the bonus.
        const Ref<FriendTile> tile = make<FriendTile>(std::move(entry));
        has_kill_bonus |= tile->hasKillBonus();
        items.push_back(tile);
    }

    const auto& size = uiLayout().friends_panel_content_size;
    const Ref<UIList> list = UIList::create(std::move(items), size.width, size.height,
                                            {.items_on_page = kTilesOnPage, .zazor = kTileGap});
    content_->addChildAlignedA(list, uiLayout().friends_panel_content_pos);

    constexpr int kWholePagesOnly = 2;
    if (with_paging) {
        list->addPageButton({.direction_raw = -1,
                             .fracpos = {0, 0.5, kPreviousPageShift},
                             .respic = "page_prev",
                             .scroll_auto_adjust = kWholePagesOnly});
        list->addPageButton({.direction_raw = 1,
                             .fracpos = {1, 0.5, kNextPageShift},
                             .respic = "page_next",
                             .scroll_auto_adjust = kWholePagesOnly});
    }
    // Stored in a static, not in the bar, because `updateView` makes a new list each time and the
    // next room makes a new bar. The line below reads it back.
    list->onAfterChangeOffset = [](int offset, UIList&) { currentViewOffset = offset; };
    list->changeOffset(0, currentViewOffset, {.scroll_auto_adjust = kWholePagesOnly});

    // The explanation is for a view that really shows a bonus, and is withheld from players still
    // on the first level.
    if (currentView == kMostActive && has_kill_bonus && currentUser->level > 1) explainKillBonuses();
}

void UFriends::showLoadingNotice() {
    // Only the first notice sends a forced request; from then on the timer asks again. The flag
    // must be set before the call, since `rerequestRatings` returns at once while it is false.
    if (!std::exchange(ratingsInitialized, true)) rerequestRatings(true);
    const Ref<UISprite> label = UIHtmlLabel::create(_l("LABEL.RATING_IN_LOAD"), kNoticeTextWidth);
    content_->addChildAlignedA(UIDialog::wrapControlWithBorder(label, dialog_looks::kInfoPanelBackground),
                               uiLayout().friends_guestpn_pos);
}

// Does two jobs on each tick. It asks for the friends when their time is up, and, if the active
// players are on show, compares them with those drawn last.
void UFriends::rerequestFriends(bool forced) {
    if (forced || zunTimeUtil::spanCheckElapsedSec("frnnw", Constants::TIMEOUT_SEC_REREADFRIENDS)) {
        Core::requestFriendsList();
    }
    if (!friendpanel_visible || !isUserHome || currentView != kMostActive) return;
    std::string fingerprint;
    FriendEntries unused;
    addChatUsersForFriendPanel(unused, &fingerprint);
    // Rebuilding the list replaces all its tiles, so it is done only when the fingerprint differs.
    // A new bar starts with an empty one, so its first non-empty fingerprint causes a redraw.
    if (fingerprint == view3_notchangedcc_) return;
    view3_notchangedcc_ = std::move(fingerprint);
    zunMixins::LOG("UFriends: the active players have changed", view3_notchangedcc_);
    updateView();
}

void UFriends::rerequestRatings(bool forced) {
    // Until the top players have been opened once, the timer asks for no ratings at all.
    if (!ratingsInitialized) return;
    if (forced || zunTimeUtil::spanCheckElapsedSec("frnnr", Constants::TIMEOUT_SEC_REREADRATING)) {
        Core::requestUserRatings();
    }
}

}  // namespace apsis

/*
 * Draws the room of one clan, that of `currentUser`, who is either the player at home or someone
 * being visited. The constructor adds the fixed buttons and calls `updateView`, which replaces the
 * content layer and fills it with the offer to create a clan or with the clan's texts, members and
 * membership button. When the clan's card is not cached, the clan is requested first and the
 * answer leads back to `updateView`, so the drawing starts over. Taps and answers may come after
 * the room has closed, so the callbacks that touch it go through `whileAlive`.
 */
#include "game/rooms/artlel_room.h"

#include "assets/layout.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "game/city/main_city.h"
#include "game/city/room.h"
#include "game/rooms/clan/clan_card.h"
#include "game/rooms/common/pictures.h"
#include "game/social/game_ratings.h"
#include "game/social/u_friends.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/spinner.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

constexpr double kReloadSeconds = 180;
// The city runs its entry action before it can be looked up.
constexpr double kCityLookupDelayMs = 100;
constexpr double kTopListLabelShift = -25;
constexpr double kTopListDrop = 60;
constexpr double kTopTextWidth = 500;
constexpr double kTopTextRise = 14;
constexpr Point kLineSize = {330, 70};
constexpr double kLineTextX = 76;
constexpr double kLineGap = 3;
constexpr int kLinesPerPage = 3;
constexpr double kListY = 62;
constexpr double kPageButtonsDrop = 44;
constexpr double kLineButtonScale = 0.76;

// Attached to a member's line. `both` holds the container of the line's buttons and is null while
// they are hidden, so each line opens and closes independently.
struct MemberButtons {
    Ref<UISprite> both;
};

// The city is looked up when the delay ends, not when it is set. If the city is not on stage by
// then, or has no selected capsule, no map opens.
void reopenMap() {
    zunFunctor::delayCall(kCityLookupDelayMs, [] {
        if (const Ref<MainCity> city = MainCity::onStage(); city && city->selectedCapsule)
            city->openMap(false);
    });
}

// The direct transition to the building site of `shown` is the fallback for when `goBackTo`
// reports that it could not go back to one of the listed states.
void leave(TUser* shown) {
    if (!goBackTo(
            {Constants::UISTATE_MAINBUILDST, Constants::UISTATE_MAINCITY, Constants::UISTATE_MAINSTATION},
            &reopenMap))
        zunStateMan::startTransition(Constants::UISTATE_MAINBUILDST, {.user = shown}, true);
}

// The picture, nick and level are set before `forDisplay` runs, so they get the same preparation
// for rich text as the record's own fields. Set afterwards, a player's nick would skip it.
Ref<UISprite> createMemberLine(const Value& member, TUser* user) {
    const Value params = copyWithFigures(member);
    params.set("ppic", UFriends::getRefpp4UserImg(user, UFriends::kLeaderAndSideBadges));
    params.set("nick", UFriends::getUserWarNick(user));
    params.set("level", user->level);
    const auto line = UISprite::create();
    line->freezeDimensions(kLineSize.x, kLineSize.y);
    line->name = "member_" + user->ref_nick;
    line->addChildAligned(
        UIHtmlLabel::create(_l("LABEL.ARTEL_USER_INFO", ArtlelRoom::forDisplay(params)),
                            kLineSize.x - kLineTextX, {.align = TextAlign::Left, .size = "small"}),
        0, 0.5, kLineTextX, 0, 0, 0.5);
    return line;
}

}  // namespace

bool ArtlelRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<ArtlelRoom>(phase, state, params, {.assets = &stateAssetsList, .indicator = "artel"});
}

ArtlelRoom::ArtlelRoom(const TransitionParams& params)
    : FramedRoom(params,
                 {.help_page = "business-artel", .title_key = "TITLE.UPPERP.ARTEL", .with_station = false}) {
    addCloseButton("LABEL.RETURN_HOME", [shown = currentUser] { leave(shown); });
    addChildAlignedA(UIButton::create(_l("LABEL.ARTELSTAT_BT"), "defbt_artel",
                                      {.bg_scaleX = -1,
                                       .label_xoff = kTopListLabelShift,
                                       .onOk = [] { GameRatings::showArtleRating(true); }}),
                     uiLayout().station_close_pos, 0, kTopListDrop);
    redrawOn(IConstants::EVNT_USER_ARTFCHANGED);
    updateView(true);
    greet("show/artel/open", "Artelcenter");
}

// False on a visit, even when the visited player administers the clan. The edit button, the fire
// button and `artelUpd` depend on it.
bool ArtlelRoom::isOwnAdministration() const {
    return isUserHome && currentUser->stat_clan_role >= GameServer::CLAN_ROLE_ADMIN;
}

// Without `reset` it redraws only if the clan id has changed. An unset `shown_clan_` means that
// nothing has been drawn yet, while an empty string means that the creation offer is up, so
// leaving a clan counts as a change. The id is stored before drawing because the answer in
// `loadClan` is compared with it.
void ArtlelRoom::updateView(bool reset) {
    if (!reset && shown_clan_ == currentUser->stat_clan) return;
    shown_clan_ = currentUser->stat_clan;
    unchild(std::exchange(trof_capac_, nullptr));
    // The new layer is created and stored first, and the old one is then taken off. `addTopText`,
    // `addBottomButton` and `addMemberList` all add to `trof_layer_`, so this must come before
    // them.
    unchild(std::exchange(trof_layer_, addContentLayer()));
    shown_clan_->empty() ? showCreationOffer() : showClan();
}

void ArtlelRoom::showCreationOffer() {
    addTopText(_l("LABEL.ARTEL_CREATE_INFO"));
    if (isUserHome) addBottomButton(_l("LABEL.ARTEL_BT_CREATE"), whileAlive(this, &ArtlelRoom::artelCreate));
}

void ArtlelRoom::showClan() {
    const std::string clan_id = currentUser->stat_clan;
    // The key holds no clan id, so the 180 seconds are counted for all clans together. The reset
    // must come before the card is read: the missing card then sends the code to `loadClan`.
    if (zunTimeUtil::spanCheckElapsedSec("clanreload", kReloadSeconds)) Core::clanCacheReset(clan_id);
    const Value card = getClanMeta(clan_id);
    if (card.isNil()) return loadClan();

    // The role belongs to the shown player, not to the clan, and has to be in the card before
    // `forDisplay` makes the copy that the texts use.
    card.set("clan_role", currentUser->stat_clan_role);
    const Value texts = forDisplay(card);
    trof_capac_ = UIHtmlLabel::create(_l("LABEL.ARTEL_SIDE_INFO", texts), kBayWidth);
    addToBay(trof_capac_);
    const Ref<UISprite> top_text = addTopText(_l("LABEL.ARTEL_CREATOR_INFO", texts));
    if (isOwnAdministration()) {
        // The title is taken from `card` and not from `texts`, since the editor starts from the
        // title itself and not from its rich text form.
        const auto edit =
            whileAlive(this, [title = card["title"].textOr()](ArtlelRoom& room) { room.openEditor(title); });
        top_text->addChildAligned(UIButton::create({}, "defbt_edit2", {.onOk = edit}), 1, 0.5, 0, 0, 0, 0.5);
    }
    addMemberList(Core::clanCache(clan_id, true)["members"]);
    addMembershipButton();
}

// The counter and the spinner are raised before the request, and `finish` takes both back on
// success and on failure alike. It captures nothing of the room, so the count is settled even if
// the room has closed meanwhile; only `redraw` depends on the room.
void ArtlelRoom::loadClan() {
    const auto finish = [] {
        --GameRatings::corprinprogress;
        hideBusySpinner();
    };
    const auto redraw = whileAlive(this, [](ArtlelRoom& room) {
        // The answer may also say that the player has left the clan.
        const std::string& clan_id = room.currentUser->stat_clan;
        // With the same clan and still nothing in the cache, a redraw would come straight back to
        // `loadClan` and repeat the request endlessly, so that case is left alone.
        if (room.shown_clan_ != clan_id || !Core::clanCache(clan_id).isNil()) room.updateView(true);
    });
    ++GameRatings::corprinprogress;
    showBusySpinner();
    Core::clanLoad(
        {},
        [finish, redraw](const Value&) {
            finish();
            redraw();
        },
        currentUser,
        [finish](const Value& error) {
            finish();
            zunMixins::LOG("ArtlelRoom: the clan could not be read", error);
        });
}

// The size is fixed to that of the laid out text, and the label is returned because `showClan`
// hangs the edit button on its right edge.
Ref<UISprite> ArtlelRoom::addTopText(const std::string& text) {
    const auto label = UIHtmlLabel::create(text, kTopTextWidth);
    label->freezeDimensions(label->ww(), label->hh());
    trof_layer_->addChildAligned(label, 0.5, 0, 0, -kTopTextRise, 0.5, 0);
    return label;
}

void ArtlelRoom::addBottomButton(const std::string& label, ClickAction action) {
    trof_layer_->addChildAligned(UIButton::create(label, "def", {.onOk = std::move(action)}), 0.5, 1, 0, -6);
}

// At home a plain member may leave; on a visit the player may leave if both are in the same clan.
// Joining takes a player without a clan and a host who is its administrator. So a player without a
// clan who visits a plain member gets no button.
void ArtlelRoom::addMembershipButton() {
    const auto quit = whileAlive(this, [](ArtlelRoom& room) { room.artelLeave(false, nullptr); });
    const std::string& own_clan = Core::getCurrentUser()->stat_clan;
    const int role = currentUser->stat_clan_role;
    if (isUserHome ? role == GameServer::CLAN_ROLE_USER : own_clan == currentUser->stat_clan) {
        addBottomButton(_l("LABEL.ARTEL_BT_LEAVE"), quit);
    } else if (isUserHome && zunConfigs::IS_DEBUG) {
        addBottomButton("DBGLEAVE", quit);
    } else if (own_clan.empty() && role == GameServer::CLAN_ROLE_ADMIN) {
        addBottomButton(_l("LABEL.ARTEL_BT_JOIN"), whileAlive(this, &ArtlelRoom::artelJoin));
    }
}

void ArtlelRoom::addMemberList(const Value& members) {
    ContentList lines;
    for (const Value& member : members.items()) {
        TUser* user = TUser::reestrGet(member["uid"].textOr());
        // A member whose player is not in the registry gets no line, so the list can be shorter
        // than the clan.
        if (!user) continue;
        const Ref<UISprite> line = createMemberLine(member, user);
        // The line owns the tap area, which owns this handler. A strong reference here would close
        // the circle and keep the line alive.
        const auto toggle = [slot = Weak<UISprite>(line), user](ArtlelRoom& room) {
            if (const Ref<UISprite> alive = slot.lock()) room.onMemberTap(*alive, user);
        };
        // Not the line itself, which would hear its buttons' taps as well.
        const auto tap_area = UISprite::create();
        tap_area->addChild(UIDialogUtil::constructEmptyImage(kLineSize.x, kLineSize.y));
        line->addChild(tap_area);
        UIButton::addOnTap(tap_area, whileAlive(this, toggle), {.useHandCursor = true});
        lines.push_back(line);
    }
    // The height is that of three lines and the two gaps between them: (70 + 3) * 3 - 3 = 216.
    const auto list =
        UIList::create(std::move(lines), kLineSize.x, (kLineSize.y + kLineGap) * kLinesPerPage - kLineGap,
                       {.items_on_page = kLinesPerPage, .zazor = kLineGap});
    list->addPageButton({.direction = -1, .fracpos = {0, 1, 0, kPageButtonsDrop}, .respic = "page_prev"});
    list->addPageButton({.direction = 1, .fracpos = {1, 1, 0, kPageButtonsDrop}, .respic = "page_next"});
    trof_layer_->addChildAligned(list, 0.5, 0, 0, kListY, 0.5, 0);
}

void ArtlelRoom::onMemberTap(UISprite& slot, TUser* user) {
    // The first tap finds null here and goes on to build the buttons. The second finds the
    // container, clears the attachment, removes the container and stops.
    if (unchild(std::exchange(slot.attachment<MemberButtons>().both, nullptr))) return;
    const auto both = UISprite::create();
    both->freezeDimensions(kLineSize.x, kLineSize.y);
    slot.addChild(both);
    slot.attachment<MemberButtons>().both = both;

    const auto visit = UIButton::create({}, "defbt_visit",
                                        {.onOk = [user] { UFriends::visitFriendWithLoad(user->ref_nick); }});
    visit->setScale(kLineButtonScale);
    both->addChildAligned(visit, 0, 0.5, 0, 0, 1, 0.5);
    // The line comes from the clan's cached member list, but `stat_clan` from the player's own
    // record, so someone who has moved to another clan can still be listed and must not get a fire
    // button. Administrators cannot fire themselves.
    if (!isOwnAdministration() || user == currentUser || user->stat_clan != currentUser->stat_clan) return;
    const auto fire = whileAlive(this, [user](ArtlelRoom& room) { room.artelLeave(true, user); });
    const auto fire_button = UIButton::create({}, "defbt_fire", {.onOk = fire});
    fire_button->setScale(kLineButtonScale);
    both->addChildAligned(fire_button, 1, 0.5, 0, 0, 0, 0.5);
}

}  // namespace apsis

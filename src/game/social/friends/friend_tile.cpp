/*
 * Builds one tile of the friends bar and answers its taps. The constructor draws everything: the
 * entry's kind decides between an invitation slot, which stops early, and a player's tile, which
 * gets marks, captions and a hint on tap. The hint carries the action buttons as its footer, and
 * each button closes the hint before it runs its action on the tile. Hint text and score are
 * worked out from the stored entry at each tap, but the kill bonus is looked up once, at
 * construction. Callbacks that touch the tile go through whileAlive, because the hint is not owned
 * by the tile.
 */
#include "game/social/friends/friend_tile.h"

#include <algorithm>

#include "anim/oscillators.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/social/chat/notice_panels.h"
#include "game/social/friends/tile_marks.h"
#include "game/social/menu_chat.h"
#include "game/social/player_identity.h"
#include "game/social/u_friends.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

using Kind = FriendEntry::Kind;

constexpr Placement kPicturePos = {0.5, 0, 0, 41};
constexpr Placement kScorePos = {0.5, 0, 0, 84};
constexpr Placement kNickPos = {0.5, 0, 0, 105};
constexpr Placement kInvitedPlusPos = {0.5, 0, 0, 92};
constexpr double kInvitedPlusScale = 0.6;
constexpr double kInvitedAlpha = 0.6;
constexpr int kHoverLift = 20;
constexpr int kShortestShownNick = 4;
constexpr double kSpyNoticeSeconds = 5;
constexpr double kActionGap = 2;

}  // namespace

FriendTile::FriendTile(FriendEntry entry) : entry_(std::move(entry)) {
    freezeDimensions(kWidth, kHeight, true);
    addChildAligned(wrapAround("friend_defbg"));
    UIButton::addOnHover(this, make<MCTransformer_xy>(OffsetOscillatorParams{.yoff = -kHoverLift}));

    // Stays null for an empty slot, so the branch below tests it before fading it.
    Ref<UISprite> picture;
    if (entry_.kind != Kind::kEmpty) {
        picture = UIHtmlTraits::getUserImg(neutralizePicture(entry_.picture));
        addChildAlignedA(picture, kPicturePos);
    }
    // Both kinds end here without marks, captions or a hint, and kill_bonus_ stays empty. With
    // inviting turned off the slot gets neither the plus nor a tap handler.
    if (entry_.kind == Kind::kEmpty || entry_.kind == Kind::kInvitation) {
        if (picture) picture->setAlpha(kInvitedAlpha);
        if (zunConfigs::ALLOW_INVITING) addInvitation();
        return;
    }

    // The picture has to be in place by now: the marks are laid out once, from its centre.
    TileMarks::attach(this, picture, entry_.user_key);
    kill_bonus_ = MenuChat::checkLookup(entry_.rwc, entry_.user_key);
    addCaptions();
    UIButton::addOnTap(this, whileAlive(this, &FriendTile::onFriendClick), {.useHandCursor = true});
}

// An invitation keeps the friend's picture, so its plus shrinks to 0.6 and moves to a place of its
// own; in an empty slot the plus stands where the picture would. The tap handler captures nothing
// of the tile and needs no whileAlive.
void FriendTile::addInvitation() {
    const Ref<UISprite> plus = wrapAround("mark_plus");
    const bool has_picture = entry_.kind == Kind::kInvitation;
    if (plus && has_picture) plus->setScale(kInvitedPlusScale);
    addChildAlignedA(plus, has_picture ? kInvitedPlusPos : kPicturePos);
    UIButton::addOnTap(this, [] { UFriends::openInviteFriends(); }, {.useHandCursor = true});
}

void FriendTile::addCaptions() {
    addChildAlignedA(UIHtmlLabel::glyphLabelCreate(std::to_string(score()), kWidth, {.size = "small"}),
                     kScorePos);
    // A nick of length 3 is left off the tile and one of length 4 is drawn. The score above is
    // drawn either way, and the hint still names the player.
    if (length16(entry_.nick) < kShortestShownNick) return;
    // One line, cut off at the tile's edge: the hint tells the whole nick.
    addChildAlignedA(
        UIHtmlLabel::create(neutralizeMarkup(entry_.nick), 0,
                            {.align = TextAlign::Left, .max_width = kWidth, .size = "small", .wrap = false}),
        kNickPos);
}

// The record decides, not the kind: with one it is the shown level, without one the kills of the
// last hour. A presence with 7 kills scores 7, one without a count 0.
int FriendTile::score() const {
    return entry_.user ? PlayerIdentity::shownLevel(*entry_.user) : entry_.kills.value_or(0);
}

std::string FriendTile::hintText() const {
    // Tests whether a count is there, not its size: 0 kills still picks HINT.FRIEND_1HTOP, and
    // only a missing count picks HINT.FRIEND_DUEL.
    const char* presence_key = entry_.kills ? "HINT.FRIEND_1HTOP" : "HINT.FRIEND_DUEL";
    const char* player_key = Core::isCurrentUser(entry_.user) ? "HINT.FRIEND_SELF" : "HINT.FRIEND";
    std::string text =
        _l(entry_.user ? player_key : presence_key,
           {{"frn_nick", neutralizeMarkup(entry_.nick)}, {"frn_score", score()}, {"kills", score()}});
    if (entry_.user && GameDBv3::getUserIsPochet(entry_.user) > 0) text += "\n" + _l("HINT.FRIEND_POCHET");
    if (hasKillBonus()) text += "\n\n" + _l("HINT.FRIEND_KILL_BONUS", {{"artk_idd", kill_bonus_}});
    return text;
}

void FriendTile::onFriendClick() {
    if (zunConfigs::IS_KIOSKMODE > 0) return UIHinting::cancelHints();
    // One id for each player, so that a tap on another tile goes straight to that one's hint.
    UIHinting::toggleHint("frn_hint" + entry_.user_key, this, {hintText()},
                          {.hint_align = UIHinting::HINT_DIR_ATTOP,
                           .hint_footer = whileAlive(this, &FriendTile::createActions),
                           .inscreen_force = true});
}

// Null gives the player's own tile a hint without buttons, except in debug. Runs when the hint
// asks for its footer, so the online and watched states are read then and not when the tile was
// made.
Ref<UISprite> FriendTile::createActions() {
    const bool debug = zunConfigs::IS_DEBUG > 0;
    if (!debug && entry_.rwc == MenuChat::getCurrentRtUserRwc()) return nullptr;

    std::vector<Ref<UIButton>> buttons;
    // The member pointer is captured by value, since `add` has long returned when the button is
    // tapped.
    const auto add = [&](const char* style, void (FriendTile::*action)()) {
        const auto run = whileAlive(this, [action](FriendTile& tile) {
            UIHinting::cancelHints();
            (tile.*action)();
        });
        buttons.push_back(UIButton::create({}, style, {.onOk = run}));
    };
    // Outside debug a player with a record can be visited, and one without can be challenged while
    // online. An offline presence is thus left with the spying button alone.
    if (debug || entry_.user) add("defbt_visit", &FriendTile::visit);
    if (debug || (!entry_.user && MenuChat::isUserOnline(entry_.user_key)))
        add("defbt_duel", &FriendTile::challenge);
    add(MenuChat::isWatched(entry_.rwc) ? "defbt_unspy" : "defbt_spy", &FriendTile::toggleSpying);

    const Ref<UISprite> column = UISprite::create();
    UIDialogUtil::distributeItemsVertically(buttons, kActionGap);
    for (const Ref<UIButton>& button : buttons) column->addChild(button);
    return column;
}

// Without a record, which the buttons allow only in debug, the ref_nick comes from what the chat
// knows of the user.
void FriendTile::visit() {
    if (UIDialogUtil::modalityIsLocked(this)) return;
    UFriends::visitFriendWithLoad(entry_.user ? entry_.user->ref_nick
                                              : MenuChat::getUser(entry_.user_key)["ref_nick"].textOr());
}

// The test for the current user matters in debug, where the player's own tile has the duel button
// too.
void FriendTile::challenge() {
    if (UIDialogUtil::modalityIsLocked(this) || Core::isCurrentUser(entry_.user)) return;
    MenuChat::onServerMessageDuelInit(Value::record({{"rwc", entry_.rwc}, {"nick", entry_.nick}}), true);
}

// The result of addLookup decides both the statistics hit and the mode of the notice. The button
// needs no new style here: its hint is already closed, and the next one reads isWatched again.
void FriendTile::toggleSpying() {
    const bool added = MenuChat::addLookup(entry_.rwc, entry_.user_key);
    if (added) zunMixins::STAT_HIT({.page = "show/city/lookupadd"});
    showClosableNotice(_l("LABEL.USER_LOOKUP_INSTALLED", {{"mode", added ? 1 : 0}}), kSpyNoticeSeconds);
}

}  // namespace apsis

// A player's statistics, a tab each, beside those of the three best of the top players.

#include <algorithm>

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "base/number.h"
#include "core/array_util.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/artikul.h"
#include "data/game_db.h"
#include "game/shop/magaz.h"
#include "game/social/game_ratings.h"
#include "game/social/ratings/rating_frame.h"
#include "game/social/u_friends.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "session/spinner.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr const char* kDialogTag = "urate_loading";
// As large, but clear, for a page inside a room.
constexpr const char* kEmbeddedBackground = "gen://dummy_with(color:#00000000)_ww740_hh600";
constexpr int kPages = 6;
constexpr int kLeaders = 3;
constexpr double kTabsWidth = 700;
constexpr double kInfoWidth = 350;
constexpr double kListWidth = 390;
constexpr double kDividerWidth = 500;
constexpr double kLeaderIndent = 40;
constexpr double kLeaderGap = 12;
constexpr double kButtonGap = 10;
constexpr double kTabGap = 10;
constexpr double kTabLineGap = 5;
constexpr double kCurrentTabGlow = 0.2;

// Pages count from 1, so the first tab takes its name from "LABEL.RATING_PAGE1".
std::string pageName(int page_id) {
    return _l("LABEL.RATING_PAGE" + std::to_string(page_id));
}

// The figure depends on the page, so the same player shows a different value on each tab. Nick and
// picture are neutralized here because both go into markup.
Ref<UISprite> describe(const char* key, TUser* user, int page_id, double width) {
    const TextParams params = {{"ppic", neutralizePicture(UFriends::getRefpp4UserImg(user))},
                               {"nick", neutralizeMarkup(UFriends::getUserWarNick(user))},
                               {"page_name", pageName(page_id)},
                               {"page_value", GameRatings::getUserRatingByPage(user, page_id)}};
    return UIHtmlLabel::create(_l(key, params), width, {.align = TextAlign::Left});
}

Ref<UISprite> groupOf(const std::vector<Ref<UISprite>>& sprites) {
    const Ref<UISprite> group = UISprite::create();
    for (const Ref<UISprite>& sprite : sprites) group->addChild(sprite);
    return group;
}

// `at_prn` is the room that holds the page, or empty for a dialog. It is held weakly because the
// tabs end up inside that room, and a strong reference from their handlers would keep the room
// alive through its own children.
Ref<UISprite> createTabs(TUser* user, int page_id, const Weak<UISprite>& at_prn) {
    std::vector<Ref<UISprite>> tabs;
    for (int page = 1; page <= kPages; ++page) {
        const auto open = [user, page, at_prn] {
            // The page is closed and built anew for each tab. Passing false for `preliminary`
            // keeps a tab from starting another load.
            UIDialogUtil::closeContainerByTag(kDialogTag);
            GameRatings::showUserRating(user, page, false, at_prn.lock());
        };
        tabs.push_back(
            UIButton::create(pageName(page), "deftab_200", {.color = "def", .onOk = open, .size = "small"}));
        if (page == page_id) BasicAnims::decorateWithFlickering(tabs.back(), {.highlight = kCurrentTabGlow});
    }
    UIDialogUtil::distributeItemsFlowly(tabs, kTabsWidth, -1, kTabGap, kTabLineGap);
    return groupOf(tabs);
}

Ref<UISprite> createTraits(const TUser* user) {
    const Value percents = Value::record();
    // Shares are fractions: 0.05 becomes 5, is padded to two digits and shows as "05%". Each is
    // set under its trait's name, by which the label text refers to it.
    for (const auto& [trait, share] : GameRatings::getUserRatingUserSco(user).entries()) {
        percents.set(trait, zunStringUtil::padZero(toInt(share.toNumber() * 100), 2) + "%");
    }
    return UIHtmlLabel::create(_l("LABEL.RATING_PAGE_USCORES", percents), kListWidth,
                               {.align = TextAlign::Left, .wrap = false});
}

// Needs `Core::ratings_list` to be loaded, since it is dereferenced without a test;
// `showUserRating` returns early when it is null. Names that the registry does not know are left
// out before the ranking, so they take no place among the three.
Ref<UISprite> createLeaders(int page_id) {
    std::vector<TUser*> players;
    for (const std::string& ref_nick : *Core::ratings_list) {
        if (TUser* player = TUser::reestrGet(ref_nick)) players.push_back(player);
    }
    // The ranking is made anew for the page's own figure, so the leaders can differ between tabs.
    // Being stable, the sort leaves players with equal figures in the order of the list.
    std::stable_sort(players.begin(), players.end(), [page_id](const TUser* a, const TUser* b) {
        return GameRatings::getUserRatingByPage(a, page_id) > GameRatings::getUserRatingByPage(b, page_id);
    });
    zunArrayUtil::trimArrayRight(players, kLeaders);

    std::vector<Ref<UISprite>> lines;
    for (TUser* player : players) {
        lines.push_back(describe("LABEL.RATING_PAGE_INFOS_OTHERS", player, page_id, kListWidth));
        leadAway(lines.back(), [player] { UFriends::visitFriendWithLoad(player->ref_nick); });
    }
    const Rect box = UIDialogUtil::distributeItemsVertically(lines, kLeaderGap);
    for (const Ref<UISprite>& line : lines) line->setX(kLeaderIndent);
    const Ref<UISprite> list = groupOf(lines);
    // The width is 430: the 390 a line may take plus its indent of 40.
    list->freezeDimensions(kListWidth + kLeaderIndent, box.height);
    return list;
}

// A new nick and corporation are an item of the shop.
void offerReset() {
    // The item is found by its flag, not by a fixed id. If the shop has none, the tap does nothing
    // and the page stays open.
    TArtikul* reset = TArtikul::getArtikulByDsq(Value::record({{"flags.contain", "cl_resetuinf"}}));
    if (!reset) return;
    // Closed by tag, which works for the dialog and for the page inside a room alike.
    UIDialogUtil::closeContainerByTag(kDialogTag);
    Magaz::openMainMagaz({.actionOnAppear = MagazSlot{{.artk = reset}, "buy"}});
}

// The player's figure on the page. A player's own has a button that offers a new nick and corporation.
Ref<UISprite> createInfo(TUser* user, int page_id) {
    const char* key = page_id == GameRatings::kTraitsPage ? "LABEL.RATING_PAGE_TITLE_USCORES"
                                                          : "LABEL.RATING_PAGE_TITLE_INFO";
    const Ref<UISprite> info = describe(key, user, page_id, kInfoWidth);
    if (Core::isCurrentUser(user)) {
        // The size is fixed at the text's own before the edit button is attached to its right
        // edge.
        info->freezeDimensions(info->ww(), info->hh());
        info->addChildAligned(UIButton::create({}, "defbt_edit2", {.onOk = &offerReset}), 1, 0.5, 0, 0, 0,
                              0.5);
    }
    return info;
}

// They flank the close button, which is lower than they are.
void addLadderButtons(const Ref<UISprite>& dialog) {
    const Ref<UIButton> corporations = createCorpRatingButton();
    // Only for a dialog created as closable: the close button is used without a test, and a page
    // in a room has none.
    const Ref<UIButton> close = UIDialog::parts(dialog).cancel_button;
    // Centres the close button against its taller neighbours: with heights of 60 and 40 it moves
    // down by 10.
    close->setY((corporations->hh() - close->hh()) / 2);
    UIDialog::addDialogBottomControl(dialog, corporations, -kButtonGap);
    UIDialog::addDialogBottomControl(dialog, createClanRatingButton(), kButtonGap);
}

// `is_embedded` is kept apart from the weak reference, because an empty one cannot tell "there was
// no room" from "the room is gone". In the first case the dialog opens, in the second the answer
// is dropped.
void loadTopListAndShow(TUser* user, int page_id, const Ref<UISprite>& at_prn) {
    showBusySpinner();
    Core::requestUserRatings([user, page_id, is_embedded = static_cast<bool>(at_prn), room = Weak(at_prn)] {
        hideBusySpinner();
        // With `preliminary` false, a list that is still null after the answer ends the attempt
        // instead of starting another request.
        if (!is_embedded || !room.expired()) GameRatings::showUserRating(user, page_id, false, room.lock());
    });
}

}  // namespace

// Opens the statistics of `user`, or of the current player if null, as a modal dialog or, given
// `at_prn`, as a page inside that room. The first call passes `preliminary` as true so that a
// missing top list is fetched; the load and the tabs then come back here with false.
void GameRatings::showUserRating(TUser* user, int page_id, bool preliminary, const Ref<UISprite>& at_prn) {
    if (GameTutorial::isTutorialActive(false)) return;
    UIDialog::cancelModals();
    user = GameDBv3::userOrCurrent(user);
    if (!Core::ratings_list) {
        if (preliminary) loadTopListAndShow(user, page_id, at_prn);
        // Nothing is drawn yet. If a load was started, its answer calls this method again.
        return;
    }
    // Changing tabs must not look like opening a dialog.
    if (!preliminary || at_prn) UIButton::getLastActiveTapZone();

    const bool shows_traits = page_id == kTraitsPage;
    const Ref<UISprite> info = createInfo(user, page_id);
    const Ref<UISprite> dialog =
        createRatingDialog({20, createTabs(user, page_id, at_prn), 30, info, 30,
                            UIHtmlLabel::create(_l("LABEL.RATING_PAGE_DLM"), kDividerWidth, {.size = 2}), 20,
                            shows_traits ? createTraits(user) : createLeaders(page_id)},
                           at_prn ? kEmbeddedBackground : dialog_looks::kTallBackground, !at_prn);

    // Inside a room the page is an ordinary child: it is not modal and gets neither a close button
    // nor the links to the other ratings.
    if (at_prn) {
        at_prn->addChildAlignedA(dialog, uiLayout().friends_visitrate_pos);
    } else {
        addLadderButtons(dialog);
        showRatingDialog(dialog);
    }
    // Both forms carry the tag, because the tabs and `offerReset` close the page by it.
    UIDialogUtil::tagContainer(dialog, kDialogTag);
}

}  // namespace apsis

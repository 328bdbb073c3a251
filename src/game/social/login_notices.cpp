/*
 * Puts a series of pages before a player after login and remembers what has been shown. One entry
 * call checks that nothing else holds the player's attention, marks the chain as run, and then
 * goes through the bonus, the invitation, the news and the offers in that order. Most pages are
 * handed to GameSharing's queue, while the invitation goes through the tutorial instead. News
 * arrives in a callback, so its pages may be queued after the entry call has returned. Run flags
 * live in SINGLETONS, and marks tied to a player are kept as user properties.
 */
#include "game/social/login_notices.h"

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/string_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/quests/game_quests.h"
#include "game/shop/menu_bank.h"
#include "game/social/game_sharing.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr const char* kChainRanFlag = "_annoyedOnLogin";
constexpr int kNewsWindowSeconds = 8 * GameDBv3::kSecondsPerDay;
constexpr int kFriendsOnInvitation = 3;
// A text shorter than this counts as no page at all, which covers the empty default of a missing
// key.
constexpr int kShortestPage = 4;

void queueStackable(std::string page, std::string tutor_id = {}) {
    GameSharing::queueInfoPage(std::move(page), {.next_stackable = true, .tutor_id = std::move(tutor_id)});
}

// Either a post on the wall or the network's own dialog, by the chance that the event's options give.
void inviteFriends() {
    const std::string options = _lh("GAME_EVENT.HOSTWALL.OPTS:GE_INVIT", {}, "");
    const int chance = toInt(textToNumber(zunStringUtil::between(options, "<aprb=", ">")));
    // With "<aprb=30>" in the options the chance is 30, so a draw of 29 queues the event and a
    // draw of 30 opens the host's dialog. A chance of 0 leaves just the dialog, as no draw is
    // below 0.
    if (zunNumberUtil::randomInteger(0, 100) < chance) {
        GameSharing::queueGameEvent(IConstants::EVNT_GAME_INVIT, Value::record({{"forced", true}}));
    } else {
        zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_INVITE);
    }
}

std::string systemNotice(const Value& item, const Value& message) {
    return _lh("INFOPAGE.SERVER_MESSAGE_SYS", {{"bns_artk_idd", item["artk_idd"]}, {"message", message}});
}

// The page of an item that the server wrote. Nothing for a player's message or a bare mark, such as a vote.
std::optional<std::string> serverNotice(const Value& item) {
    const std::string sender = item["by_uid"].textOr();
    if (sender == GameServer::TSYSMSG_UID_DBNS_SYSMSG) return systemNotice(item, item["msg"]);
    if (sender == GameServer::TSYSMSG_UID_DBNS_STAKE_WIN) {
        return systemNotice(item, _l("LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_VIEWER_Z.STAKEWIN"));
    }
    if (sender == GameServer::TSYSMSG_UID_DBNS_STAKE_LOOSE) {
        return systemNotice(item, _l("LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_VIEWER_Z.STAKELOOSE"));
    }
    if (sender == GameServer::TSYSMSG_UID_DBNS_LADDER) {
        return _lh("INFOPAGE.SERVER_MESSAGE_LADDER:" + item["ladder_id"].textOr(),
                   {{"bns_artk_idd", item["artk_idd"]}, {"bns_val", item["ladder_val"]}});
    }
    const std::string text = item["text"].textOr();
    // An item with a "msg" is left to showUserRo, which turns it into a player's message. An item
    // with neither field gives no page.
    if (text.empty() || !item["msg"].textOr().empty()) return std::nullopt;
    // A text that holds "<page" is already a full page and goes out as it stands; a plain one is
    // wrapped in the general template.
    return contains(text, "<page") ? text : _lh("INFOPAGE.SERVER_MESSAGE_ANY", {{"message", text}});
}

std::string playerMessage(const Value& item) {
    // These values come from another player and end up in a markup template, so the picture and
    // each text field are neutralized before they go in.
    const Value params = Value::record({{"by_pic", neutralizePicture(item["by_pic"].textOr())}});
    for (const char* key : {"by_uid", "by_nick", "ts", "msg", "sysmsg"}) {
        params.set(key, neutralizeMarkup(item[key].textOr()));
    }
    return _lh("INFOPAGE.SERVER_MESSAGE_FROMUSER", params);
}

}  // namespace

bool LoginNotices::annoyOnLogin() {
    if (GameQuests::isUserNoob() || GameTutorial::isTutorialActive() || Shutters::isStvorkiActive())
        return false;
    const Value& flags = zunMixins::SINGLETONS;
    if (flags["__talk0_autorunned"].truthy() || flags[kChainRanFlag].truthy()) return false;
    // Set before the steps, so that a second call finds it and returns. The early returns above
    // leave it unset, which is what lets a postponed chain run later.
    flags.set(kChainRanFlag, 1);

    annoyDailyBonus();
    if (Core::getCurrentUser()->stat_logins >= Constants::FEAT_LGN_FINVIT &&
        GameDBv3::getUserSrvPropI(nullptr, "frns_invits") == 0) {
        GameDBv3::setUserSrvPropI(nullptr, "frns_invits", 1);
        annoyFriendInvite();
    }
    annoyNews();
    annoyAkcios();
    return true;
}

void LoginNotices::annoyDailyBonus() {
    TUser& user = *Core::getCurrentUser();
    if (!zunConfigs::ALLOW_NOOBSOCIALS || !user.bonus_num) return;
    // Taking the bonus also clears it, so a second call finds nothing to show. Day 0 is valid,
    // since the test above asks whether there is a number and not whether it is zero. With
    // ALLOW_NOOBSOCIALS off the bonus stays on the user untouched.
    const int day = *std::exchange(user.bonus_num, std::nullopt);
    std::string bonus = std::exchange(user.bonus_idd, {});
    if (!bonus.empty() && day >= 0) GameSharing::queueDailyBonus(std::move(bonus), day);
}

bool LoginNotices::annoyFriendInvite() {
    if (!zunConfigs::ALLOW_INVITING) return false;
    const std::vector<HostFriend> friends =
        zunArrayUtil::getRandomized(Core::getCurrentUser()->friendsall_list);
    // Three friends are named or none: with two, no nick or picture is filled in and the page
    // without friends is used.
    const bool shows_friends = std::ssize(friends) >= kFriendsOnInvitation;
    const Value params = Value::record();
    for (int i = 0; shows_friends && i < kFriendsOnInvitation; ++i) {
        params.set("user_nick" + std::to_string(i + 1), neutralizeMarkup(friends[i].user_nick));
        params.set("ref_ppic" + std::to_string(i + 1), neutralizePicture(friends[i].ref_ppic));
    }
    GameTutorial::showTutorsChain(
        {shows_friends ? "TUTORIAL.BATTLE_FIRST_INVITING" : "TUTORIAL.FRIEND_INVITING"},
        {.params = params, .prob = GameTutorial::PROB_EVERY_TIME});
    // The draw between a wall post and the host's dialog happens when the tutorial calls back, not
    // here.
    GameTutorial::setOnTutorShown(&inviteFriends);
    return true;
}

void LoginNotices::annoyNews(int force) {
    Core::getNews("global", [force](const Value& answer) {
        showUserRo(Core::getCurrentUser(), answer["news"], force);
    });
}

bool LoginNotices::showUserRo(TUser* user, const Value& news, int force) {
    Value::List items = news.items();
    items.insert(items.end(), user->ro_items.begin(), user->ro_items.end());
    const int last_shown = GameDBv3::getUserSrvPropI(user, "prev_showro_ts");
    // The later of two limits wins: the newest item shown before, or eight days ago. A player back
    // after a month therefore gets the last eight days and not the whole month.
    const int new_after = std::max(last_shown, GameDBv3::getUserServerTs(user) - kNewsWindowSeconds);

    std::vector<std::string> notices;
    std::vector<std::string> messages;
    int newest = 0;
    for (const Value& item : items) {
        const int ts = item["ts"].intOr(0);
        // Taken before the skip below, so that the stored time covers the skipped items too.
        newest = std::max(newest, ts);
        // The counter runs over the joined list, news before the player's own items. With `force`
        // at 2 the first two items pass whatever their time, and from the third on `ts` must be
        // later than `new_after`.
        if (force-- <= 0 && ts <= new_after) continue;
        if (std::optional<std::string> notice = serverNotice(item)) {
            notices.push_back(std::move(*notice));
        } else if (!item["msg"].textOr().empty()) {
            messages.push_back(playerMessage(item));
        }
    }
    if (!notices.empty() || !messages.empty()) GameDBv3::setUserSrvPropI(user, "prev_showro_ts", newest);

    // The queue shows its newest page first.
    for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice) queueStackable(*notice);
    // Queued after the notices, so messages come up in front of them. Notices n1, n2 and messages
    // m1, m2 are seen as m2, m1, n1, n2.
    for (const std::string& message : messages) queueStackable(message);
    return !notices.empty();
}

void LoginNotices::annoyAkcios(bool forced) {
    TUser* user = Core::getCurrentUser();
    if (forced || (MenuBank::getBankStackes(user).promo_action && zunConfigs::ALLOW_BANK > 0)) {
        queueStackable(_lh("LABEL.BANK.INFO_PAYMENTBONUS"));
    }
    // The page is chosen by the exact login count: the seventh login looks up INFOPAGE.ON_LOGIN7.
    // The same key serves as the page's tutor id.
    const std::string key = "INFOPAGE.ON_LOGIN" + std::to_string(user->stat_logins);
    if (std::string page = _lh(key, {}, ""); length16(page) >= kShortestPage)
        queueStackable(std::move(page), key);
}

}  // namespace apsis

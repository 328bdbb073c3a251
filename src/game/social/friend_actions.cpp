/*
 * Guards the ways from the game to other players: a visit, an invitation through the host, and a
 * notice to friends who are online on the host's site but not in the game. The notices run as a
 * loop: the host is asked who is online, its answer comes back through pingOnlineHostUsers(), and
 * each friend passes several filters before notify() shares a message. `pinged_ref_nick` lasts for
 * the run, while a throttle kept per friend limits the notices that do go out.
 */
#include "game/social/friend_actions.h"

#include <algorithm>
#include <set>

#include "base/clock.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/quests/game_quests.h"
#include "game/social/chat_presence.h"
#include "game/social/player_identity.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr double kOnlinePollMs = 5 * kMsPerMinute;
constexpr int kShortestFirstName = 3;

// Each friend is considered once a run.
std::set<std::string> pinged_ref_nick;

bool playsTheGame(const std::string& ref_nick) {
    const std::vector<std::string>& friends = Core::getCurrentUser()->friendsapp_list;
    return std::find(friends.begin(), friends.end(), ref_nick) != friends.end();
}

// The throttle comes last, so that only a notice that goes out uses it up.
bool deservesNotice(const std::string& ref_nick) {
    return !ChatPresence::isUserOnline(ChatPresence::userKeyOf(ref_nick)) &&
           !ChatPresence::isUserSemiOnlineByRefnick(ref_nick) &&
           zunTimeUtil::spanCheckElapsedSecSO("ufop_" + ref_nick, GameDBv3::TIMEOUT_HR2SEC);
}

void notify(const Value& online_friend) {
    // The names are added to a copy, so that the host's answer stays unchanged.
    const Value params = online_friend.shallowCopy();
    const std::string first_name = params["fname"].textOr();
    params.set("me_name", PlayerIdentity::getUserWarNick(Core::getCurrentUser()));
    // A first name under three characters gives way to the last name: `Al` is replaced, `Ann` is
    // kept. A missing first name counts as empty and is replaced too.
    params.set("fr_name", length16(first_name) < kShortestFirstName ? params["lname"] : Value(first_name));

    zunMixins::STAT_HIT({.page = zunConfigs::GA_PATHS.FRIENDS + "online_ping"});
    zunMixins::LOG("pingOnlineHostUsers: notifying", params["refnick"]);
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_USERNOTF,
                               Value::record({{"body", _l("GAME_EVENT.ONLINE_PING.NOTF", params)},
                                              {"ref_nicks", params["refnick"]},
                                              {"floodable", 1}}));
}

void askWhoIsOnline() {
    zunMixins::LOG("pingOnlineHostUsers: asking the page");
    const Value onOk = Value::function([](const Value::List& arguments) {
        // An empty answer must stop here. Passed on, it would read as a call without an answer and
        // start a second polling loop.
        if (!arguments.empty() && !arguments.front().isNil())
            FriendActions::pingOnlineHostUsers(arguments.front());
        return Value();
    });
    zunMixins::HOST->hostAction(Constants::EVENTID_HOSTONLINEPP, Value::record({{"onOk", onOk}}));
    // Set up without waiting for the answer, so a request that fails or stays silent does not end
    // the polling.
    zunFunctor::delayCall(kOnlinePollMs, &askWhoIsOnline);
}

}  // namespace

bool FriendActions::visitFriendWithLoad(const std::string& uid, const std::string& uid_host) {
    // The kiosk test comes first, so the lock is not even consulted there.
    if (zunConfigs::IS_KIOSKMODE > 0 || GameQuests::WarnNoobLock()) return false;
    if (!uid_host.empty() && uid_host != ChatPresence::ownHostId()) {
        zunMixins::ALERT(_l("LABEL.USER_IN_ANOTHERNETWORK"));
        return false;
    }
    Core::jump2friend(uid);
    return true;
}

void FriendActions::openInviteFriends(const std::optional<std::string>& message) {
    if (zunConfigs::IS_KIOSKMODE > 0 || !zunConfigs::ALLOW_INVITING) return;
    GameTutorial::showTutorById("TUTORIAL.FRIEND_INVITING");
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_INVITE, Value::record({{"message", message}}));
}

void FriendActions::pingOnlineHostUsers(const Value& online_answer) {
    // Each call without an answer starts a loop that renews itself, so one such call per run is
    // enough.
    if (online_answer.isNil()) return askWhoIsOnline();
    for (const Value& online_friend : online_answer["online_users"].items()) {
        const std::string ref_nick = online_friend["refnick"].textOr();
        // The insertion comes last, so someone who does not play yet is not marked and can still
        // be considered later in the run. A friend who is marked stays so even if deservesNotice()
        // then refuses, and a name listed twice is handled once.
        if (ref_nick.empty() || !playsTheGame(ref_nick) || !pinged_ref_nick.insert(ref_nick).second) continue;
        if (deservesNotice(ref_nick)) notify(online_friend);
    }
}

}  // namespace apsis

/*
 * Sends requests for players, parses the answers into the shared records and then broadcasts, so
 * listeners find the new data in place. The friend and top lists hold ids; the records themselves
 * are looked up through TUser::reestrGet. Opening a player's site either goes straight to visit or
 * waits for a request that ends there too, and jump2friendPrl counts those waits along with the
 * spinner.
 */
#include "session/players.h"

#include "assets/asset_man.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "display/state_man.h"
#include "session/game_server.h"
#include "session/hooks.h"
#include "session/spinner.h"

namespace apsis {
namespace {

constexpr double kVisitReloadSec = 60;
constexpr double kPresencePeriodSec = 300;

// The `mode` of EVNT_USER_FRENDSUPDATED.
enum class PlayerList { Ratings = 1, Friends = 2 };

void broadcastListUpdated(PlayerList list) {
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_FRENDSUPDATED,
                                Value::record({{"mode", static_cast<int>(list)}}));
}

std::vector<std::string> friendsExcept(std::string_view uid) {
    // Works on a copy, so the shared list keeps its entries.
    std::vector<std::string> others = SessionPlayers::currentUserFriendsRefnicks;
    std::erase(others, uid);
    return others;
}

Value recordRequest(std::string_view uid, bool allowcache, bool getfull) {
    // The flag is turned round on the way: allowcache true is sent as nocache 0.
    return Value::record(
        {{"uid", uid}, {"mode", getfull ? "full" : "basic"}, {"nocache", allowcache ? 0 : 1}});
}

void endVisitWait() {
    // A visit that needed no request comes through here as well; with nothing waiting, the counter
    // must not go below zero.
    if (SessionPlayers::jump2friendPrl <= 0) return;
    --SessionPlayers::jump2friendPrl;
    hideBusySpinner();
}

void visit(const std::string& uid) {
    // Ends the wait before looking up the record, so the spinner is released even if the player
    // turns out to be unknown and nothing opens.
    endVisitWait();
    TUser* user = TUser::reestrGet(uid);
    if (!user) return;

    sessionHooks().cancelAllTutors();
    sessionHooks().closeMap();
    zunStateMan::startTransition(Constants::UISTATE_MAINBUILDST, {.user = user}, true);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_INFOUPDATED, user->toValue());
    zunMixins::LOG("jump2friend: user loaded " + uid);
}

}  // namespace

std::string SessionPlayers::currentUid() {
    return currentUser ? currentUser->ref_nick : "";
}

bool SessionPlayers::isCurrentUser(const TUser* user) {
    return user && currentUser && user->ref_nick == currentUser->ref_nick;
}

bool SessionPlayers::isFriendOfCurrentUser(const TUser* user) {
    return user && zunArrayUtil::indexOf(currentUserFriendsRefnicks, user->ref_nick) >= 0;
}

std::string SessionPlayers::getFriendUidsOfCurrentUser(const TUser* user) {
    // A null user excludes the empty id, which leaves the list whole.
    return join(friendsExcept(user ? user->ref_nick : ""), ",");
}

void SessionPlayers::requestUserRatings(std::function<void()> onOk) {
    const Value data = Value::record({{"cnt", zunAssetMan::assetInt("RATINGS_LIMIT")}});
    GameServer::cmd_Tops(data, [onOk = std::move(onOk)](const Value& answer) {
        ratings_list = GameDBv3::parseUserList_Full(answer["users"], {currentUid()});
        broadcastListUpdated(PlayerList::Ratings);
        if (onOk) onOk();
    });
}

bool SessionPlayers::requestFriendsList(std::function<void()> customFunctor) {
    // The list includes the player, who is not asked for. If nobody else is in it, the method
    // returns false and customFunctor never runs, so the caller has to carry on by itself, as
    // handleUserLogin does.
    const std::vector<std::string> uids = friendsExcept(currentUid());
    if (uids.empty()) return false;

    // A host whose own request failed has been known to pass on the error's text as the list.
    if (join(uids, ",").find_first_of("[{ ") != std::string::npos) {
        // Such characters point to JSON or a sentence rather than ids. The case is only counted;
        // the request still goes out.
        zunMixins::STAT_HIT(
            {.manual = true, .page = zunConfigs::GA_PATHS.WARN + "server-error/hostapi-fail2"});
    }

    const Value data = Value::record({{"uids", Value::listOf(uids)}});
    GameServer::cmd_Users(data, [done = std::move(customFunctor)](const Value& answer) {
        currentUserFriendsRefnicks = GameDBv3::parseUserList_Full(answer["users"], {currentUid()});
        // The request left the player out, so they are put back; isFriendOfCurrentUser relies on
        // finding them here.
        zunArrayUtil::appendInp(currentUserFriendsRefnicks, currentUid());
        if (done) {
            done();
        } else {
            broadcastListUpdated(PlayerList::Friends);
        }
    });
    return true;
}

void SessionPlayers::requestUserUpdates(std::function<void(TUser*)> onOk, TUser* user, bool allowcache,
                                        bool getfull, AnswerHandler afterError) {
    // The callback captures this reference, which keeps the record alive until the answer arrives.
    const Ref<TUser> player = GameDBv3::userOrCurrent(user);
    if (!player) return;

    const auto onAnswer = [player, getfull, onOk = std::move(onOk)](const Value& answer) {
        // An answer without a record only logs a warning. The broadcast and onOk still follow, so
        // onOk running does not prove that the data is new.
        if (!answer["user"].isRecord()) {
            zunMixins::WARN("requestUserUpdates: the answer has no player record", player->ref_nick);
        } else if (getfull) {
            GameDBv3::parseUser_Full(answer["user"]);
        } else {
            // The short parser takes a list, so the single record is wrapped in one.
            GameDBv3::parseUserList_Short(Value::list({answer["user"]}));
        }
        zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_INFOUPDATED, player);
        if (onOk) onOk(player.get());
    };
    GameServer::cmd_UserInfo(recordRequest(player->ref_nick, allowcache, getfull), onAnswer,
                             std::move(afterError));
}

void SessionPlayers::jump2friend(std::string_view uid) {
    if (uid.empty()) return;
    // The callbacks outlive the caller's view, so they need a string of their own.
    const std::string id(uid);

    const bool loaded = GameDBv3::isUserLoaded(TUser::reestrGet(id), GameDBv3::TUSER_LOADLEVEL_FULL);
    const bool reload_due = zunTimeUtil::spanCheckElapsedSec("frnl" + id, kVisitReloadSec);
    // The player's own site opens at once, however old the record. Another's needs a full record
    // and a recent reload: 20 seconds after one it opens from memory, 70 seconds after it the
    // server is asked again.
    if (id == currentUid() || (loaded && !reload_due)) {
        visit(id);
        return;
    }

    // Raised together with the spinner. Both outcomes lower it through endVisitWait: the answer by
    // way of visit, an error by its handler.
    ++jump2friendPrl;
    showBusySpinner();
    const auto onAnswer = [id](const Value& answer) {
        GameDBv3::parseUser_Full(answer["user"]);
        visit(id);
    };
    GameServer::cmd_UserInfo(recordRequest(id, false, true), onAnswer, [](const Value&) { endVisitWait(); });
}

std::string SessionPlayers::userTagText(TUser* user) {
    // The user is dereferenced directly, so null does not stand for the current player here.
    return "<title='" + sessionHooks().getUserWarNick(user) + "'><uid='" + user->ref_nick + "'><src='" +
           sessionHooks().getRefpp4UserImg(user) + "'>";
}

void SessionPlayers::pingCommons(TUser* user, bool) {
    // Ticks for other players are ignored; null means the current one.
    if (user && !isCurrentUser(user)) return;
    // The host pushes the first presence itself, so the first period is waited out.
    if (zunTimeUtil::spanCheckElapsedSec("pchat", kPresencePeriodSec, false)) sessionHooks().pingChat();
}

}  // namespace apsis

/*
 * Routes a share request by its reason to a wall post, a notification or an invitation, and passes
 * it to the hosting page or, for delayed notifications, to the game server. ALLOW_SHARING gates
 * every request that comes through share(), and invitations need ALLOW_INVITING as well. The
 * page's report of a finished post arrives separately, and the hooks supply what was shared and
 * which bonus is due.
 */
#include "app/host/host_sharing.h"

#include "app/host/hooks.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "data/user.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr int kInviteDelayMs = 500;
// Time to read the alert before the page's own dialog covers it.
constexpr int kInviteDelayAfterAlertMs = 3000;
// Anything shorter is a stray mark rather than a message.
constexpr int kShortestMessage = 4;

bool isWorthSaying(const Value& text) {
    return length16(text.textOr()) >= kShortestMessage;
}

std::string textOrOwnId(const Value& ids) {
    const TUser* user = Core::getCurrentUser();
    // Without a current user the empty text is returned as it is.
    return ids.textOr().empty() && user ? user->ref_nick : ids.textOr();
}

std::string wallPicture(const Value& params) {
    // The text holds a range of picture numbers: "1..5" might draw 3, which gives the key
    // GAME_EVENT.HOSTWALL.IMG.3. Without a ".." there are fewer than two parts, and the unnumbered
    // key is used.
    const std::vector<std::string> range = split(_("GAME_EVENT.HOSTWALL.IMG.IDS", ""), "..");
    if (range.size() < 2) return _l("GAME_EVENT.HOSTWALL.IMG", params);
    const int number =
        zunNumberUtil::randomInteger(zunNumberUtil::str2int(range[0]), zunNumberUtil::str2int(range[1]));
    return _l("GAME_EVENT.HOSTWALL.IMG." + std::to_string(number), params);
}

}  // namespace

void HostSharing::share(std::string_view reason, const Value& params) const {
    // Logged before the checks, so refused requests and unknown reasons leave a trace too; an
    // unknown reason does nothing more.
    zunMixins::LOG("hostShare " + std::string(reason), params);
    if (!zunConfigs::ALLOW_SHARING) return zunMixins::LOG("hostShare skipped");
    if (reason == IConstants::HOST_API_REASON_WALLPOST) return postToWall(params);
    if (reason == IConstants::HOST_API_REASON_USERNOTF) return notifyPlayers(params);
    if (reason == IConstants::HOST_API_REASON_USERFNOTF) return notifyFriends(params);
    if (reason == IConstants::HOST_API_REASON_INVITE) return invite(params);
}

void HostSharing::postToWall(const Value& params) const {
    const std::string picture = params["image"].textOr();
    page_->js_api_postNews({.action_title = _l("GAME_EVENT.CALL_TO_ACTION"),
                            .image_url = picture.empty() ? wallPicture(params) : picture,
                            .news_text = params["body"],
                            .news_title = params["title"],
                            .target_network = params["target_network"],
                            .target_refnick = textOrOwnId(params["ref_nick"])});
}

void HostSharing::notifyPlayers(const Value& params) const {
    // A delayed notification is handed to the game server with just its type and delay. The body
    // is neither sent nor checked for length on this path.
    if (params["delay"].numberOr(0) > 0) {
        GameServer::cmd_AddNotf(Value::record({{"type", params["type"]}, {"delay", params["delay"]}}));
    } else if (isWorthSaying(params["body"])) {
        page_->server_sendNotf(textOrOwnId(params["ref_nicks"]), params["body"].toText(),
                               params["floodable"].intOr(0));
    }
}

void HostSharing::notifyFriends(const Value& params) const {
    const std::string friends = Core::getFriendUidsOfCurrentUser(Core::getCurrentUser());
    // An empty list has to stop here: it would otherwise go to the page as a notification without
    // recipients.
    if (isWorthSaying(params["body"]) && !friends.empty())
        page_->server_sendNotf(friends, params["body"].toText());
}

void HostSharing::invite(const Value& params) const {
    if (!zunConfigs::ALLOW_INVITING) return zunMixins::LOG("hostShare skipped");
    const bool explains = isWorthSaying(params["message"]);
    if (explains) UIDialog::showAlert(params["message"].toText());

    const std::string from_ref_nick = params["from_ref_nick"].textOr();
    // With a known from_ref_nick the page is asked at once; the delays below apply to invitations
    // without one.
    if (!from_ref_nick.empty()) return handleInviteFriends_do(from_ref_nick);
    zunFunctor::delayCall(explains ? kInviteDelayAfterAlertMs : kInviteDelayMs,
                          [sharing = *this] { sharing.handleInviteFriends_do({}); });
}

void HostSharing::handleInviteFriends_do(const std::string& from_ref_nick) const {
    zunMixins::STAT_HIT({.abtest = "at_invites", .page = zunConfigs::GA_PATHS.FRIENDS + "invite"});
    page_->js_api_inviteFriends(from_ref_nick);
}

void HostSharing::handleJsCommand(std::string_view event) {
    if (event != "newspostSuccess") return;
    // Taking the event also clears it, so a repeated newspostSuccess does not count the same event
    // twice.
    if (const std::string shared = hostHooks().takeLastSharedEvent(); !shared.empty()) {
        zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.SHARE + shared + "_post"});
    }
    // Independent of the event above: a post can earn a bonus without having a shared event to
    // count.
    if (const std::string bonus = hostHooks().takeShareBonus(); !bonus.empty()) Core::tapArtikul(bonus);
}

}  // namespace apsis

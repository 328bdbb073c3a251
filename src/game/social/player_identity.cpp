/*
 * Works out the nick and the picture reference a player is shown by, each through a chain of
 * fallbacks. A nick comes from the stored property, then, for the current player, from a generated
 * name, and then from the user record. A picture reference is an address, or the corporation's
 * logo when the address is too short, with badge markers appended for the level asked for.
 */
#include "game/social/player_identity.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/feature_looks.h"

namespace apsis {
namespace {

constexpr int kShortestNick = 2;
constexpr int kLongestNick = 15;
constexpr int kShortestAddress = 3;
constexpr int kHighestLevel = 999;

bool isNick(std::string_view text) {
    return length16(text) >= kShortestNick;
}

// Level 1 gives every marker that applies, level 2 only those of a raised clan role and of the
// corporation, level 3 the corporation's alone. A `corporation` outside the table, such as -1,
// adds none.
std::string badgeMarkers(const TUser* user, int level, int corporation) {
    if (level <= PlayerIdentity::kNoBadges) return {};
    const bool all = level == PlayerIdentity::kAllBadges;
    const int clan_role = GameDBv3::getUserIsInClan(user);

    std::string markers;
    if (all && GameDBv3::getUserIsPayer(user)) markers += "#SVIP";
    if (all && GameDBv3::getUserIsPochet(user) > 0) markers += "#POCH1";
    if (clan_role > GameServer::CLAN_ROLE_USER && level < PlayerIdentity::kSideBadge) {
        markers += "#CLANL";
    } else if (clan_role > 0 && all) {
        markers += "#CLANM";
    }
    const auto& sides = featureLooks().UIHtmlTraits.userImgSideBadge;
    if (corporation >= 0 && corporation < std::ssize(sides)) markers += sides[corporation].marker;
    return markers;
}

}  // namespace

std::string PlayerIdentity::getUserWarNick(TUser* user) {
    if (!user) return "???";
    std::string nick = GameDBv3::getUserSrvPropS(user, "war_nick");
    // Asking for the current player's nick can therefore write to the record. Another player's
    // missing nick is only replaced for display, by the steps below.
    if (!isNick(nick) && Core::isCurrentUser(user)) {
        nick = MainBattle::getBotWarNick(user->ref_nick);
        GameDBv3::setUserSrvPropS(user, "war_nick", nick);
    }
    if (!isNick(nick)) nick = user->getNick();
    return isNick(nick) ? zunStringUtil::limitString(nick, kLongestNick) : "...";
}

std::string PlayerIdentity::getRefpp4UserImg(const TUser* user, int withZnaks, int bigpik) {
    user = GameDBv3::userOrCurrent(user);
    if (!user) return {};
    const bool has_big = bigpik > 0 && length16(user->ref_ppic2) > kShortestAddress;
    const std::string picture =
        GameDBv3::getUserSrvPropS(user, "war_ppic", has_big ? user->ref_ppic2 : user->ref_ppic);
    const int corporation = GameDBv3::getUserSrvPropI(user, "home_corporation", -1);
    // Three characters are enough here, though the large picture above needs at least four to be
    // chosen.
    if (length16(picture) >= kShortestAddress) return picture + badgeMarkers(user, withZnaks, corporation);

    // The corporation's logo stands in for the picture, so it is not repeated as a badge.
    return _l("TUTORIAL.CORPLOGO_IMAGE", {{"corp", corporation + 1}}) + badgeMarkers(user, withZnaks, -1);
}

int PlayerIdentity::shownLevel(const TUser& user) {
    return std::clamp(user.level, 1, kHighestLevel);
}

}  // namespace apsis

/*
 * Turns the game's several sources of players into entries for the friend panels: loaded friends,
 * stored duel partners, host friends to invite, the ratings and the chat's presence records.
 * Players with a loaded record go through playerEntry(), and presence records through
 * presenceEntry(), which also enters them in the user registry. Lists are ordered by ranked(),
 * highest first, except for what appendSlots() adds, which keeps the order of its sources behind
 * the entries already there.
 */
#include "game/social/friends/friend_entries.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "assets/game_packs.h"
#include "base/text.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/social/chat_presence.h"
#include "game/social/player_identity.h"
#include "session/core.h"

namespace apsis {
namespace {

using Kind = FriendEntry::Kind;

// The entry points at the registered user without owning it. The caller chooses the rank: the time
// of the last change for friends, the experience for the ratings.
FriendEntry playerEntry(TUser& user, int rank) {
    return {.kind = Kind::kPlayer,
            .user = &user,
            .user_key = ChatPresence::userKeyOf(user.ref_nick),
            .rwc = ChatPresence::channelOf(user.ref_nick),
            .nick = PlayerIdentity::getUserWarNick(&user),
            .picture = PlayerIdentity::getRefpp4UserImg(&user),
            .rank = rank,
            .has_record = true};
}

// Someone known from the chat, or a stored duel partner, in the registry under the channel. The record has
// no `ref_nick`, since its owner may have no record on the main server.
FriendEntry presenceEntry(const Value& record, bool with_kills) {
    // `kills` stays empty when the record has none, while the rank then falls back to 0.
    FriendEntry entry = {.kind = Kind::kPresence,
                         .user_key = record["id"].textOr(),
                         .rwc = record["rwc"].textOr(),
                         .nick = record["nick"].textOr(),
                         .picture = record["ppic"].textOr(),
                         .kills = record["kills"].optionalInt(),
                         .killsir = record["killsir"].intOr(0),
                         .rank = record["kills"].intOr(0),
                         .has_record = true};
    // The prefix keeps these apart from users registered under their plain `ref_nick`. A second
    // record with the same channel updates the same user.
    TUser& registered = *TUser::reestrGetOrCreate("df_" + entry.rwc);
    registered.ref_ppic = entry.picture;
    registered.anydata.set("invit_id", entry.user_key);
    registered.anydata.set("invit_rwc", entry.rwc);
    registered.anydata.set("invit_nick", entry.nick);
    // Stored partners skip this, so figures registered earlier from the chat are not overwritten.
    if (with_kills) {
        registered.anydata.set("killsir", record["killsir"]);
        registered.anydata.set("kills", record["kills"]);
    }
    return entry;
}

// An exchange sort, for the order in which it leaves equal ranks. An entry that the registry lacks keeps its
// place, and so does whatever it meets.
FriendEntries ranked(FriendEntries entries) {
    for (auto first = entries.begin(); first != entries.end(); ++first) {
        for (auto later = first + 1; later != entries.end(); ++later) {
            // Ranks 1a, 1b, 2 come out as 2, 1b, 1a, since the swap carries 1a to the end; a
            // stable sort would give 2, 1a, 1b. With an entry that has no record in the middle, 1,
            // none, 3 becomes 3, none, 1.
            if (first->has_record && later->has_record && first->rank < later->rank)
                std::iter_swap(first, later);
        }
    }
    return entries;
}

bool isListed(const FriendEntries& entries, const std::string& user_key) {
    return std::any_of(entries.begin(), entries.end(),
                       [&user_key](const FriendEntry& entry) { return entry.user_key == user_key; });
}

// Changes whenever the view of these entries would.
std::string fingerprintOf(const FriendEntries& entries) {
    std::vector<std::string> lines;
    for (const FriendEntry& entry : entries) {
        lines.push_back(
            fmt::format("{}/{}/{}/{}", entry.rwc, entry.nick, entry.killsir, entry.kills.value_or(0)));
    }
    // Sorted so that the same entries in another order give the same text. One entry reads like
    // `c1/Ann/4/2`: channel, nick, `killsir`, kills.
    std::sort(lines.begin(), lines.end(), less16);
    return join(lines, "; ");
}

}  // namespace

FriendEntries friendsInGame() {
    FriendEntries entries;
    for (const std::string& ref_nick : Core::currentUserFriendsRefnicks) {
        TUser* user = TUser::reestrGet(ref_nick);
        // A friend who is not loaded is left out and logged, whereas topPlayers() keeps a slot for
        // such a player.
        if (user && GameDBv3::isUserLoaded(user)) {
            entries.push_back(playerEntry(*user, user->modstamp));
        } else {
            zunMixins::LOG("Friends: UpdateView error: friend not loaded!", ref_nick);
        }
    }
    return ranked(std::move(entries));
}

void appendSlots(FriendEntries& entries) {
    for (const Value& partner : zunMixins::HOST->hostGetPersistentValue("duelfrs", "list").items()) {
        entries.push_back(presenceEntry(partner, false));
    }

    int invitations = 0;
    for (const HostFriend& outsider : Core::getCurrentUser()->friendsall_list) {
        const std::string user_key = ChatPresence::userKeyOf(outsider.ref_nick);
        // The search covers the caller's friends, the duel partners and the invitations added so
        // far, so nobody is listed twice.
        if (isListed(entries, user_key)) continue;
        entries.push_back({.kind = Kind::kInvitation,
                           .user_key = user_key,
                           .nick = outsider.user_nick,
                           .picture = outsider.ref_ppic});
        if (++invitations > ResCommon::FRIENDS_FAKESLOTS) break;
    }
    // Only ever pads with empty entries. Without the test, resize() would cut a list that is
    // already longer than the limit.
    if (std::ssize(entries) < ResCommon::FRIENDS_LIMIT) entries.resize(ResCommon::FRIENDS_LIMIT);
}

FriendEntries topPlayers() {
    FriendEntries entries;
    for (const std::string& ref_nick : Core::ratings_list.value()) {
        // A player not loaded yet shows as an empty slot, in its place.
        TUser* user = TUser::reestrGet(ref_nick);
        if (user && GameDBv3::isUserLoaded(user)) {
            entries.push_back(playerEntry(*user, user->expirience));
        } else {
            // A registered player who is not loaded still takes part in the ranking by experience.
            // One unknown to the registry does not and stays where the ratings put it.
            entries.push_back({.rank = user ? user->expirience : 0, .has_record = user != nullptr});
        }
    }
    return ranked(std::move(entries));
}

int addChatUsersForFriendPanel(FriendEntries& user_list, std::string* hash) {
    const std::string own_key = ChatPresence::getCurrentRtUserId();
    FriendEntries entries;
    for (const Value& record : ChatPresence::getRtUsersAsUd()) {
        const std::string user_key = record["id"].textOr();
        const std::optional<int> kills = record["kills"].optionalInt();
        // The own record is listed in any case. Others must be online and not have exactly 0
        // kills; a record without the field passes, because an empty optional differs from 0.
        if (user_key == own_key || (kills != 0 && ChatPresence::isUserOnline(user_key))) {
            entries.push_back(presenceEntry(record, true));
        }
    }
    // Only the new entries are ranked, so whatever `user_list` already holds stays in front of
    // them.
    entries = ranked(std::move(entries));
    // Taken before the entries are moved out, as their strings can no longer be relied on
    // afterwards. The count returned below is still right, because moving the elements leaves the
    // vector's size alone.
    if (hash) *hash = fingerprintOf(entries);
    std::move(entries.begin(), entries.end(), std::back_inserter(user_list));
    return static_cast<int>(entries.size());
}

}  // namespace apsis

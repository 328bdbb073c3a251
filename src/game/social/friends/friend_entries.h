// Whom the three views of the friends bar list, and in what order.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace apsis {

class TUser;

struct FriendEntry {
    enum class Kind {
        kEmpty,
        kInvitation,  // a friend on the network who does not play
        kPlayer,      // a record of the main server
        kPresence,    // someone known only from the chat
    };

    Kind kind = Kind::kEmpty;
    TUser* user = nullptr;  // of a player entry
    std::string user_key;
    std::string rwc;
    std::string nick;  // as its owner wrote it, and so is the picture
    std::string picture;
    std::optional<int> kills;  // in the last hour
    int killsir = 0;
    int rank = 0;             // what the view sorts by
    bool has_record = false;  // in the player registry; only such entries change places when sorted
};

using FriendEntries = std::vector<FriendEntry>;

// The friends who play and the player, the most recently seen first.
FriendEntries friendsInGame();
// Fills the friends view up with the stored duel partners, friends to invite and empty slots.
void appendSlots(FriendEntries& entries);
// Needs the top list.
FriendEntries topPlayers();
// Appends the player, and those online who have killed in the last hour, and gives their count. Each is kept
// in the player registry under "df_" and the channel. With `hash`, it also gives what changes whenever their
// view would.
int addChatUsersForFriendPanel(FriendEntries& user_list, std::string* hash = nullptr);

}  // namespace apsis

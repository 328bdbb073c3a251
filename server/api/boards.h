// What players and the server leave for a player: messages on the board, and gifts in the mailbox.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis::server {

class World;
struct Player;

// The senders of system notices.
inline constexpr char kLadderNotice[] = "system_daily_bonus2";
inline constexpr char kPrizeNotice[] = "system_daily_bonus1";
inline constexpr char kStakeWonNotice[] = "system_stake_win";
inline constexpr char kStakeLostNotice[] = "system_stake_loose";

// Stamps the message with its sender and the time, and puts it on top of the board, within the sender's
// share of it.
void postToBoard(World& world, Player& receiver, std::string_view sender_uid, const Value& message);

// False when the mailbox is full, or holds as many of the sender's gifts as one sender may leave there.
bool deliverGift(Player& receiver, std::string_view sender_uid, int artikul_id, const std::string& text);

// "<title='NICK'><uid='UID'><src='PICTURE'>", with which ladder entries and letters begin.
std::string userTag(const Player& player);
// Refuses a text whose tag names somebody else.
void requireOwnTag(const Player& player, std::string_view text);
// The text behind the sender's own tag, whatever tags it began with: the nick and the uid come from the
// record, and only the picture, which carries the client's badges, is the one that the sender has named.
std::string withSenderTag(const Player& player, std::string_view text);

}  // namespace apsis::server

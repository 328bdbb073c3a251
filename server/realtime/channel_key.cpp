/*
 * Hands out a fresh key and later checks it against the MD5 digest in the player's record. Issuing
 * again overwrites that digest, and a player without one holds no key.
 */
#include "server/realtime/channel_key.h"

#include "core/md5.h"
#include "server/secrets.h"
#include "server/store/player.h"

namespace apsis::server {

std::string issueChannelKey(Player& player) {
    std::string key = unguessableToken();
    player.channel_key_digest = zunMd5::hex_md5(key);
    return key;
}

bool holdsChannelKey(const Player& player, std::string_view key) {
    return !key.empty() && !player.channel_key_digest.empty() &&
           zunMd5::hex_md5(key) == player.channel_key_digest;
}

}  // namespace apsis::server

/*
 * Each uid has one row with the digest of its latest key, which issue() replaces and holds()
 * compares with the digest of the key it is shown.
 */
#include "server/store/channel_keys.h"

#include "core/md5.h"
#include "server/secrets.h"
#include "server/store/database.h"

namespace apsis::server {

// This can run at every start: a uid that has a row keeps it, so an old digest in a record does
// not displace a newer one.
ChannelKeys::ChannelKeys(Database& database) : database_(database) {
    // Records from before the table kept the digest of their latest credential themselves.
    database_.run(
        "INSERT OR IGNORE INTO channel_keys (uid, host_id, digest)"
        " SELECT uid, json_extract(record, '$.host_id'), json_extract(record, '$.channel_key_digest')"
        " FROM players WHERE json_extract(record, '$.channel_key_digest') <> ''"
        " AND uid NOT IN (SELECT uid FROM channel_keys)");
}

std::string ChannelKeys::issue(std::string_view host_id, std::string_view uid) {
    std::string key = unguessableToken();
    database_.run("REPLACE INTO channel_keys (uid, host_id, digest) VALUES (?, ?, ?)",
                  {std::string(uid), std::string(host_id), zunMd5::hex_md5(key)});
    // The key itself is not stored, so it cannot be had again later.
    return key;
}

bool ChannelKeys::holds(std::string_view host_id, std::string_view uid, std::string_view key) {
    if (key.empty()) return false;
    const auto rows = database_.run("SELECT digest FROM channel_keys WHERE uid = ? AND host_id = ?",
                                    {std::string(uid), std::string(host_id)});
    return !rows.empty() && zunMd5::hex_md5(key) == rows[0];
}

}  // namespace apsis::server

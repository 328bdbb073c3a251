// Chance that must not follow from the server's seed, and the secrets that only the server holds.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

// 32 hexadecimal digits from the system's cryptographic source.
std::string unguessableToken();

// The secrets with which the server signs sessions, one a host, and the key of the digests of what players
// prove themselves with. They are kept in a file beside the database, which the first start makes and only
// its owner may read; a database in memory gets secrets that last as long as the process. Throws when the
// file is there and unusable, and when it is gone or has lost a key while the database holds proofs made with
// its key: a new key would lock every one of those players out for good, where the file put back lets them in
// again. Otherwise what is missing is made.
void loadSecrets(const std::string& database, bool database_holds_proofs = false);

// Empty for a host that the server does not know.
const std::string& hostSecret(std::string_view host_id);
// The key of what players prove themselves with. Lost with the file, it locks them out of their players.
const std::string& proofKey();

}  // namespace apsis::server

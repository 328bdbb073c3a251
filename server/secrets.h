// Chance that must not follow from the server's seed, and the secrets that only the server holds.
#pragma once

#include <fmt/format.h>

#include <random>
#include <string>
#include <string_view>

namespace apsis::server {

// 32 hexadecimal digits.
inline std::string unguessableToken() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

// The secrets with which the server signs sessions, one a host, and the key of the digests of what players
// prove themselves with. They are kept in a file beside the database, which the first start makes and only
// its owner may read; a database in memory gets secrets that last as long as the process. Throws when the
// file is there and unusable.
void loadSecrets(const std::string& database);

// Empty for a host that the server does not know.
const std::string& hostSecret(std::string_view host_id);
// The key of what players prove themselves with. Lost with the file, it locks them out of their players.
const std::string& proofKey();

}  // namespace apsis::server

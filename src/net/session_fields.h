// The fields with which the host signs every request of the game: who the player is at the host, the
// host's signature of that, and the session of the login, once there is one.
#pragma once

#include <optional>
#include <string>

#include "base/value.h"
#include "platform/form.h"

namespace apsis {

// `host_config` is the host's shared record, with "ref_nick" and the session hashes.
Form sessionFields(const Value& host_config, const std::optional<std::string>& user_session);

}  // namespace apsis

/*
 * Builds the signing form from the host's record; without a user session the "session" field is
 * left out rather than sent empty.
 */
#include "net/session_fields.h"

namespace apsis {

Form sessionFields(const Value& host_config, const std::optional<std::string>& user_session) {
    Form fields{{"h1", host_config["hash_string"].textOr()},
                {"h2", host_config["hash_string2"].textOr()},
                {"hr", host_config["hash_key"].textOr()},
                {"uid", host_config["ref_nick"].textOr()}};
    if (user_session) fields.set("session", *user_session);
    return fields;
}

}  // namespace apsis

/*
 * Pushes a message whole when its JSON fits the limit, and otherwise stores it and pushes a
 * reference, by which fetch finds it.
 */
#include "server/battle/courier.h"

#include "base/json.h"
#include "server/secrets.h"
#include "server/world.h"

namespace apsis::server {

void Courier::send(World& world, const std::vector<std::string>& channels, const Value& message,
                   int most_bytes) {
    const std::int64_t now = world.tickMs();
    // Old parcels are cleared only here, so one may outlive its minute until the next send.
    std::erase_if(parcels_, [&](const auto& entry) { return now - entry.second.since_ms > kMsPerMinute; });

    Value pushed = message;
    if (std::ssize(toJson(message)) > most_bytes) {
        // The request that fetches it names no sender, so the reference is all that guards it.
        const std::string reference = unguessableToken();
        parcels_.emplace(reference, Parcel{message, now});
        const char* key = message.has("turn_changes") ? "load2_id" : "load_id";
        pushed = Value::record({{"battle_id", message["battle_id"]}, {key, reference}});
    }
    world.channels.push(channels, pushed);
}

// Leaves the parcel in place, since all the channels of one send share its reference.
Value Courier::fetch(const std::string& reference) const {
    const auto found = parcels_.find(reference);
    return found == parcels_.end() ? Value() : found->second.message;
}

}  // namespace apsis::server

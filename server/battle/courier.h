// Carries battle messages to clients. A long one is pushed as a reference that the client fetches, so that it
// does not hold up the socket.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class World;

class Courier {
public:
    void send(World& world, const std::vector<std::string>& channels, const Value& message, int most_bytes);
    // Missing for a reference that is unknown or old.
    Value fetch(const std::string& reference) const;

private:
    struct Parcel {
        Value message;
        std::int64_t since_ms;
    };

    std::map<std::string, Parcel> parcels_;
};

}  // namespace apsis::server

// The game's configuration as the server needs it: parameters, the catalogue and the level table.
// content/README.md describes the keys.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis::server {

class GameConfig {
public:
    explicit GameConfig(Value record);

    Value operator[](std::string_view key) const { return record_[key]; }
    // Replaces a parameter; null removes it.
    void set(std::string_view key, const Value& value);
    // Adds a catalogue entry, or replaces the one with its "_id".
    void setArtikul(const Value& entry);

    // The catalogue record with that id, or a missing value.
    Value artikul(int id) const;
    int levelAt(int experience) const;
    int experienceFor(int level) const;

    // What a client that has reached us at `host` ("name:port") downloads: our addresses are filled in,
    // and the server's own parameters left out.
    Value forClient(std::string_view host) const;

private:
    void indexCatalogue();

    Value record_;
    std::map<int, Value> catalogue_;
};

}  // namespace apsis::server

// The sector's locations as the game parameter "__rt_zarvo_locs" describes them, and the rule by which a
// corporation controls one.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/value.h"
#include "game/city/corporations.h"

namespace apsis {

// Its counters hold the points that each corporation has gathered in each location.
inline constexpr char kControlLadder[] = "claddr_locations";

struct Location {
    // Every record as the configuration has it, with the fields that only the tournament reads.
    static Value records();
    // None where the configuration has no record; such a location is closed.
    static std::optional<Location> at(int index);
    static std::string titleKey(int index);

    int index = 0;
    std::string queue;
    int lvlmin = 0;
    std::string capcla;  // The flag that a capsule needs; empty for none.
    double tbd = 0;      // Above 0 the location is not open yet.
    // Of a clan location: the place in the top list of the clan that holds it, and what its members and all
    // others pay to enter.
    std::optional<int> clan_top_owner;
    std::string entr_artl_mgame_immediate;
    std::string entr_mgame_immediate;
    Value corps_pwrmul;  // Without these multipliers nobody controls the location.
    bool totalizator = false;
    Value tsperiod_sec;
};

struct LocationControl {
    // `counters` are the control ladder's. Of equals the first corporation leads.
    static LocationControl of(const Location& location, const Value& counters);
    static std::string counterName(int corporation, int location);

    std::array<int, Corporations::kCorporationCount> values = {};
    int leader = Corporations::kNoCorporation;
};

// The ladder whose first entry is the latest winner in that queue.
std::string winnersLadder(const std::string& queue);

}  // namespace apsis

/*
 * Turns configuration records into `Location` values and weighs the corporations' points to find
 * who leads in each. Nothing is cached here: each call to `Location::at` reads the game parameter
 * again, and `LocationControl::of` works only on the counters that it is given.
 */
#include "game/city/locations.h"

#include <fmt/format.h>

#include "base/number.h"
#include "data/game_db.h"

namespace apsis {

Value Location::records() {
    return GameDBv3::getUserGameParamA(nullptr, "__rt_zarvo_locs");
}

std::optional<Location> Location::at(int index) {
    const Value record = records()[index];
    if (!record.isRecord()) return std::nullopt;
    return Location{.index = index,
                    .queue = record["queue"].textOr(),
                    .lvlmin = record["lvlmin"].intOr(0),
                    .capcla = record["capcla"].textOr(),
                    .tbd = record["tbd"].numberOr(0),
                    .clan_top_owner = record["clan_top_owner"].optionalInt(),
                    .entr_artl_mgame_immediate = record["entr_artl_mgame_immediate"].textOr(),
                    .entr_mgame_immediate = record["entr_mgame_immediate"].textOr(),
                    .corps_pwrmul = record["corps_pwrmul"],
                    .totalizator = !record["totalizator"].isNil(),
                    .tsperiod_sec = record["tsperiod_sec"]};
}

std::string Location::titleKey(int index) {
    // Titles count from 1, so index 3 has the key "LABEL.SECTOR_TITLE.4".
    return fmt::format("LABEL.SECTOR_TITLE.{}", index + 1);
}

LocationControl LocationControl::of(const Location& location, const Value& counters) {
    LocationControl control;
    if (location.corps_pwrmul.isNil()) return control;

    // Starting from 0 means that a corporation needs a value above 0 to lead; if none has one,
    // `leader` stays `kNoCorporation`.
    int best = 0;
    for (int corporation = 0; corporation < Corporations::kCorporationCount; ++corporation) {
        const double points = counters[counterName(corporation, location.index)].numberOr(0);
        // Points of 100, 80 and 60 with multipliers 1, 1.5 and 2 give 100, 120 and 120. The second
        // corporation leads, as the third does not exceed it. A missing multiplier counts as 1.
        const int value = toInt(points * location.corps_pwrmul[corporation].numberOr(1));
        control.values[corporation] = value;
        if (value > best) {
            best = value;
            control.leader = corporation;
        }
    }
    return control;
}

std::string LocationControl::counterName(int corporation, int location) {
    // The corporation counts from 1 but the location from 0: the first corporation in location 3
    // is "corp_1_loc_3".
    return fmt::format("corp_{}_loc_{}", corporation + 1, location);
}

std::string winnersLadder(const std::string& queue) {
    return "locqueue_" + queue;
}

}  // namespace apsis

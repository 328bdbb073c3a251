/*
 * Reads battle records field by field and gives plain values, with a default in place of an
 * optional one that is missing. The completeness check covers only the presence and type of three
 * top-level parts, so the readers still test or default what lies inside them. The two card
 * readers differ only in the brackets they look for.
 */
#include "game/battle/battle_definition.h"

#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "core/mixins.h"
#include "core/string_util.h"
#include "game/battle/rt_core.h"

namespace apsis {

bool isCompleteDefinition(const Value& definition) {
    return definition["defins_obj"].isRecord() && definition["field_obj"].isList() &&
           definition["players_info_obj"].isList();
}

std::vector<BlockEntry> readBlockEntries(const Value& list) {
    // Far beyond any field, and small enough for pixels to stay within an int.
    constexpr double kLimit = 1e6;
    // A comparison with NaN is false, so NaN is turned down here along with infinity and huge
    // numbers.
    const auto is_sane = [](double number) { return std::abs(number) < kLimit; };

    std::vector<BlockEntry> blocks;
    for (const Value& entry : list.items()) {
        if (!contains(entry[0].text(), "block")) continue;
        const Value record = entry[1];
        const FieldPoint place = {record["x"].toNumber(), record["y"].toNumber(), record["rad"].numberOr(1),
                                  record["ang"].numberOr(0)};
        // A missing radius has become 1 by now and passes, while one of 0 or less drops the block.
        // The rest of the list is still read.
        if (!is_sane(place.x) || !is_sane(place.y) || !is_sane(place.rad) || !is_sane(place.ang) ||
            place.rad <= 0) {
            zunMixins::WARN("MainBattle: block skipped, bad place", record);
            continue;
        }
        blocks.push_back({.id = record["id"].textOr(),
                          .mat = record["mat"].textOr(),
                          .place = place,
                          .layer = record["l"].intOr(0),
                          .stretch = {record["r_x"].numberOr(1), record["r_y"].numberOr(1)}});
    }
    return blocks;
}

int aimingSeconds(const Value& definition) {
    const Value rules = definition["defins_obj"];
    // With 30 for `turnsec` and 10 for `turnfsec` the result is 20; either counts as 0 when it is
    // missing.
    return toInt(rules["turnsec"].numberOr(0) - rules["turnfsec"].numberOr(0));
}

std::string cardValue(const Value& record, std::string_view key, std::string_view def) {
    return zunStringUtil::between(record["client_meta"].text(), std::string(key) + "[", "]", def);
}

std::string cardText(const Value& record, std::string_view key, std::string_view def) {
    return zunStringUtil::between(record["client_meta"].text(), std::string(key) + "[[", "]]", def);
}

bool isBotId(std::string_view id) {
    return contains(id, RtCore::USERCHANNEL_BOT);
}

}  // namespace apsis

// Reading what the real-time server says about a battle. Nothing of it is trusted to be there or to have its
// type.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"
#include "game/battle/field_coordinates.h"

namespace apsis {

// An actor's "body_type".
enum BodyType { kItemBody = 0, kWindBody = 3, kBlackHoleBody = 4, kWhiteHoleBody = 5 };

// A block or a piece of decor, in the server's units.
struct BlockEntry {
    std::string id;
    std::string mat;
    FieldPoint place;
    int layer = 0;
    Point stretch = {1, 1};
};

// Whether the definition has the rules, the field and the players without which there is no battle.
bool isCompleteDefinition(const Value& definition);
// The entries of "field_obj" or "decor_obj" that are blocks. One without a place is skipped with a warning.
std::vector<BlockEntry> readBlockEntries(const Value& list);
// The length of the aiming countdown.
int aimingSeconds(const Value& definition);

// The values of a participant's card, the text "client_meta": `key[value];` and, for those that may hold a
// bracket, `key[[text]];`.
std::string cardValue(const Value& record, std::string_view key, std::string_view def = {});
std::string cardText(const Value& record, std::string_view key, std::string_view def = {});
bool isBotId(std::string_view id);

}  // namespace apsis

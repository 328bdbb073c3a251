/*
 * Limits the names of shared stores and how many each player opens, by a list of names kept for
 * each player and kind.
 */
#include "server/api/store_shares.h"

#include <algorithm>

#include "base/text.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {

std::string storeName(const Call& call, std::string_view key) {
    std::string name = call.name(key);
    require(static_cast<std::size_t>(length16(name)) <= kMaxStoreNameLength, ErrorCode::kMalformed,
            "the name is too long");
    return name;
}

void chargeOpening(Call& call, std::string_view kind, std::string_view name, std::size_t share) {
    const Value opened = call.world.documents.open("openers", call.player.uid).ensureList(kind);
    const auto& names = opened.items();
    // A known name passes even when the share is used up: with four clusters opened, those four
    // still work and a fifth is refused.
    if (std::ranges::any_of(names, [&](const Value& each) { return each.text() == name; })) return;
    // The refusal undoes the command, and with it this count.
    require(names.size() < share, ErrorCode::kTooLarge, "too many stores of one player");
    opened.push(std::string(name));
}

}  // namespace apsis::server

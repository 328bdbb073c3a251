// The summary of a clan that its room, the top list and the sector map show.
#include <algorithm>

#include "base/text.h"
#include "core/zun.h"
#include "game/rooms/artlel_room.h"
#include "game/rooms/clan/clan_card.h"
#include "game/social/u_friends.h"
#include "session/core.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr char kUnknown[] = "???";
constexpr int kJoinLevelDivisor = 3;
constexpr int kHighestJoinLevel = 99;

}  // namespace

// The copy keeps the new figures out of the record passed in, which getClanMeta takes from the
// clan cache. Being shallow, it still shares nested values with that record.
Value copyWithFigures(const Value& record) {
    const Value copy = record.asRecord().shallowCopy();
    for (const char* key : {"stat_kills", "stat_wins", "stat_real"}) copy.set(key, zun::coalesceN(copy[key]));
    return copy;
}

Value ArtlelRoom::getClanMeta(std::string_view clan_id) {
    const Value clan = Core::clanCache(clan_id, true);
    if (clan.isNil()) return nullptr;

    const Value card = copyWithFigures(clan["stats"]);
    const std::string logo = card["ppic"].textOr();
    // Read from the clan's own ppic, so it must come before the owner's picture replaces that key
    // below. An empty name, or one containing .jpg, becomes the placeholder.
    card.set("logo", logo.empty() || apsis::contains(logo, ".jpg") ? kUnknown : logo);

    TUser* owner = TUser::reestrGet(card["owner"].textOr());
    card.set("error", owner == nullptr);
    card.set("owner", owner ? owner->ref_nick : kUnknown);
    card.set("owner_nick", owner ? UFriends::getUserWarNick(owner) : kUnknown);
    card.set("owner_ppic", owner ? owner->ref_ppic : kUnknown);
    card.set("owner_user", owner ? owner->toValue() : nullptr);
    // Integer division, then a clamp: an owner of level 20 gives 6, while level 2 gives 0 and is
    // raised to 1. With no owner the level is 99.
    card.set("level",
             owner ? std::clamp(owner->level / kJoinLevelDivisor, 1, kHighestJoinLevel) : kHighestJoinLevel);
    if (owner) card.set("ppic", owner->ref_ppic);
    // Needs owner_nick, so it follows the owner's fields.
    if (card["title"].textOr().empty()) card.set("title", card["owner_nick"]);
    return card;
}

// The key alone decides which filter a value passes through: owner_ppic counts as a picture,
// owner_nick as text.
Value ArtlelRoom::forDisplay(const Value& record) {
    const Value params = Value::record();
    for (const auto& [key, value] : record.entries()) {
        const bool is_picture = key == "logo" || key.ends_with("ppic");
        params.set(key, is_picture ? neutralizePicture(value.textOr()) : neutralizeMarkup(value.textOr()));
    }
    return params;
}

}  // namespace apsis

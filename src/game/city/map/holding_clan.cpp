/*
 * Finds a location's holder by its place in the clan ratings and prepares that clan's card for
 * display, with nil standing for no holder.
 */
#include "game/city/map/holding_clan.h"

#include "game/rooms/artlel_room.h"
#include "game/social/game_ratings.h"
#include "ui/markup.h"

namespace apsis {

Value holdingClan(const Location& location) {
    return location.clan_top_owner ? GameRatings::tops_clans[*location.clan_top_owner] : Value();
}

Value holdingClanCard(const Location& location) {
    const Value card = ArtlelRoom::getClanMeta(holdingClan(location)["clan_id"].textOr());
    if (card.isNil()) return {};
    // The title is replaced in a copy, so the cached card keeps its original text.
    const Value safe = card.shallowCopy();
    safe.set("title", neutralizeMarkup(card["title"].textOr()));
    return safe;
}

}  // namespace apsis

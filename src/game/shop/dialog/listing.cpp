/*
 * Gathers the tiles of a shop page and settles the profile under which each one is offered.
 * selectTiles takes owned items, catalogue entries or both, drops what the page may not show and
 * sorts the rest. resolveOffer then works on one tile at a time: an owned item goes by the
 * profiles its entry has, while a catalogue entry passes through the time lock and price steps of
 * PurchaseLocks.
 */
#include "game/shop/dialog/listing.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n.h"
#include "core/object_util.h"
#include "data/game_db.h"
#include "game/rooms/requirements.h"
#include "game/shop/dialog/purchase_locks.h"
#include "game/shop/shop_hack.h"
#include "session/game_server.h"

namespace apsis {
namespace {

using Tiles = std::vector<MagazSlot>;

Tiles tilesOf(const std::vector<ItemSlot>& slots) {
    Tiles tiles;
    for (const ItemSlot& slot : slots) tiles.push_back({slot});
    return tiles;
}

// Tiles are matched by catalogue entry, so an owned item hides the catalogue tile of the same
// kind. The check runs against the growing list and so drops repeats within `others` too, but two
// owned stacks of one entry both stay.
Tiles ownedFirst(Tiles owned, const Tiles& others) {
    for (const MagazSlot& other : others) {
        const auto same_entry = [&](const MagazSlot& tile) { return tile.artk == other.artk; };
        if (std::none_of(owned.begin(), owned.end(), same_entry)) owned.push_back(other);
    }
    return owned;
}

bool passesShowFilters(const MagazSlot& tile, const MagazOptions& options) {
    // The separate filter applies to catalogue tiles only; an owned item is judged by the general
    // one. A nil filter lets everything through.
    const bool has_own_filter = !tile.artf && !options.allowShowflags4ArtkDsq.isNil();
    const Value& filter = has_own_filter ? options.allowShowflags4ArtkDsq : options.allowShowflagsDsq;
    return filter.isNil() || zunObjectUtil::testIfDsqValidForAnyClause(tile.artk->toValue(), filter);
}

std::string ownedProfile(const TArtikul& artk) {
    for (const char* profile : {GameServer::ARTKPROFL_USE_ARTF, GameServer::ARTKPROFL_SELL}) {
        if (artk.getProfileRaw(profile)) return profile;
    }
    return GameServer::ARTKPROFL_DEL_ARTF;
}

TileOffer catalogueOffer(const MagazSlot& tile) {
    const TArtikul& artk = *tile.artk;
    TileOffer offer = {tile.profile_id_lock.value_or(GameServer::ARTKPROFL_BUY)};
    if (!isUseProfile(offer.profile)) {
        if (const int seconds = PurchaseLocks::secondsLeft(artk); seconds > 0) {
            offer.block_reason =
                _l("LABEL.MAGAZ_TIMELOCKED", {{"ts_diff", ArtkIcon::getRashodnikSpanHint(seconds)}});
        } else {
            // Looked up only when no time lock is running, and it replaces even a profile that the
            // tile fixes.
            offer.profile = PurchaseLocks::priceStep(artk).value_or(offer.profile);
        }
    }
    // Comes last so that it wins over a price step, while a block reason set above stays.
    if (!tile.profile_id_lock && artk.getProfileRaw(GameServer::ARTKPROFL_USE_ARTK)) {
        offer.profile = GameServer::ARTKPROFL_USE_ARTK;
    }
    return offer;
}

}  // namespace

bool isUseProfile(std::string_view profile) {
    return profile == GameServer::ARTKPROFL_USE_ARTF || profile == GameServer::ARTKPROFL_USE_ARTK;
}

Tiles selectTiles(const MagazOptions& options, const MagazTab* tab, const TUser& owner) {
    const Value condition =
        (tab ? tab->dsq : options.selectorDsq).valueOr(Value::record({{"id.null", false}}));
    // A tab's own setting wins over the options. A merged list counts as a catalogue list, so the
    // access check below covers its owned items too.
    const bool lists_owned =
        tab && tab->inventory ? *tab->inventory : options.inventory && !options.added_inventory;

    Tiles tiles =
        tilesOf(lists_owned ? owner.getArtfsByDsq(condition) : TArtikul::getArtikulsByDsq(condition));
    tiles.insert(tiles.end(), options.selectorAdditional.begin(), options.selectorAdditional.end());
    if (!lists_owned && options.added_inventory)
        tiles = ownedFirst(tilesOf(owner.getArtfsByDsq(condition)), tiles);

    std::erase_if(tiles, [&](const MagazSlot& tile) {
        // Tiles without an entry have to go first, because the tests after this and the sort below
        // dereference it.
        if (!tile.artk || tile.artk->isHidden || !passesShowFilters(tile, options)) return true;
        return !lists_owned &&
               !Requirements::getRequirementListStatus(tile.artk->cl_access_req, &owner).valid;
    });
    // Stable, so tiles of equal sort_order keep the order of gathering, with owned items ahead of
    // catalogue ones in a merged list.
    std::stable_sort(tiles.begin(), tiles.end(), [](const MagazSlot& a, const MagazSlot& b) {
        return less16(a.artk->sort_order, b.artk->sort_order);
    });
    return tiles;
}

TileOffer resolveOffer(const MagazSlot& tile) {
    const TileOffer offer =
        tile.artf ? TileOffer{tile.profile_id_lock.value_or(ownedProfile(*tile.artk))} : catalogueOffer(tile);
    const bool is_hackable =
        offer.profile == GameServer::ARTKPROFL_BUY || offer.profile == GameServer::ARTKPROFL_UNB;
    if (is_hackable && ShopHack::hacked_items.count(tile.artk->artikul_id)) {
        return {.profile = Constants::ARTKPROF_HACKED, .is_hacked = true};
    }
    return offer;
}

}  // namespace apsis

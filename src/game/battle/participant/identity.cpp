// Who a participant is and what it flies, as its record and its card tell: a bot gets its name and face here.
#include "core/array_util.h"
#include "core/settings.h"
#include "data/artikul.h"
#include "data/constants.h"
#include "game/battle/battle_definition.h"
#include "game/battle/battle_item_player.h"
#include "game/battle/main_battle.h"
#include "game/city/corporations.h"
#include "ui/markup.h"

namespace apsis {

namespace {

constexpr int kDefaultCapsule = 200;
constexpr int kTrainingCapsule = 203;

TArtikul* itemOnCard(const Value& record, std::string_view key) {
    return TArtikul::getArtikulById(zunNumberUtil::str2int(cardText(record, key)));
}

// A bot gets a random one of the "mehan" items, and uses the rest of the chain only if there are
// none. A player gets the droid on the card, then the first item flagged as a default, and null if
// that is missing too.
TArtikul* mechanicOf(const Value& record, bool is_bot) {
    const TArtikul::List all = is_bot ? TArtikul::getArtikulsByUniqness("mehan") : TArtikul::List();
    if (!all.empty()) return zunArrayUtil::randomArrayItem(all);
    if (TArtikul* own = itemOnCard(record, "droid")) return own;
    const auto defaults = TArtikul::getArtikulsByCondition(
        [](const TArtikul& item) { return item.hasFlag("cl_default_mehan"); });
    return defaults.empty() ? nullptr : defaults.front();
}

// Counts every capsule, so that the bots of one battle get different faces.
std::string nextBotFaceId() {
    // The count goes up before it is used, so with 4 faces the first capsule gets index 1 and the
    // fourth wraps round to index 0.
    static std::size_t capsules_built = 0;
    return MainBattle::btui_botids[++capsules_built % MainBattle::btui_botids.size()];
}

}  // namespace

void BattleItemPlayer::identify() {
    const bool is_bot = isBotId(id());
    const std::string bot_face = nextBotFaceId();
    int capsule_id = player_defn["rt_cdata_obj"]["_id"].intOr(kDefaultCapsule);
    player_defn.set("isbot", is_bot ? 1 : 0);
    if (is_bot) {
        player_defn.set("ppic", settings().address(settings().bot_ppic_url));
        player_defn.set("fname", MainBattle::getBotWarNick(id()));
        // Up to this combat number a bot flies the training capsule, whatever its record says.
        // Players keep theirs.
        if (field().combat_num <= Constants::FEAT_CMB_INVIS1T) capsule_id = kTrainingCapsule;
    } else {
        // An empty picture is not written back, so the record's own field stays as it was.
        if (const std::string picture = cardText(player_defn, "ppic"); !picture.empty())
            player_defn.set("ppic", picture);
        player_kamu_artk = itemOnCard(player_defn, "kamu");
    }
    player_artk = TArtikul::getArtikulById(capsule_id);
    player_mehan_artk = mechanicOf(player_defn, is_bot);
    player_ref_id = is_bot ? bot_face : cardValue(player_defn, "refid", "???");
    // A side outside 1 to kCorporationCount leaves player_playside untouched.
    if (const int side = abilities()["playside"].intOr(0);
        side > 0 && side <= Corporations::kCorporationCount)
        player_playside = side;
    // The titles are built after the branch above, since a bot's fname is put into the record only
    // there. Markup is neutralized because names end up inside hint texts.
    title_str = neutralizeMarkup(getDefnNick(player_defn, true));
    title_str_simple = neutralizeMarkup(getDefnNick(player_defn));
}

}  // namespace apsis

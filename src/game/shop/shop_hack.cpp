/*
 * Sells a hack of the shop: hackStart asks for the payment, startDuel closes the shop and opens
 * the duel, and the duel's callback ends in hackSuccess. That draws random items into the shared
 * hacked_items and lists them on an info page. The duel and the number of items read the same
 * settings record.
 */
#include "game/shop/shop_hack.h"

#include "audio/sound_effect.h"
#include "core/array_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/rooms/hacker_duel.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/magaz.h"
#include "game/shop/menu_bank.h"
#include "game/widgets/game_tutorial.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

Value duelSettings() {
    // The copy keeps a top-level change by the duel out of the stored parameter.
    return GameDBv3::getUserGameParam(nullptr, "mhacking_hardness").asRecord().shallowCopy();
}

void startDuel() {
    Magaz::closeMagaz(true);
    startHackerDuel(duelSettings(), "show/buildst/maghack", [] {
        zunFunctor::delayCall(kDuelVerdictDelayMs, [] {
            zunSoundEffect::soundPlay("sfx_fanfare");
            ShopHack::hackSuccess();
        });
    });
}

}  // namespace

void ShopHack::hackStart() {
    const std::string price = GameDBv3::getUserGameParamS(nullptr, "hacker_artk_magazine");
    // Without a price there is no offer, and so neither a dialog nor a duel.
    if (price.empty()) return;
    MenuBank::execWithPayment(
        &startDuel, price, "LABEL.MAGHACK_YESNO",
        Value::record({{"dialog_bg", dialog_looks::kLargeBackground},
                       {"hack_ok", GameDBv3::getUserDailyProp(nullptr, "maghack_ok").intOr(0)}}));
}

void ShopHack::hackSuccess() {
    GameDBv3::incUserDailyProp(nullptr, "maghack_ok");

    TArtikul::List chosen = zunArrayUtil::getRandomized(TArtikul::getArtikulsByCondition(
        [](const TArtikul& artk) { return artk.getProfileRaw(Constants::ARTKPROF_HACKED).has_value(); }));
    // With a setting of 5 and 3 candidates, 3 stay; a negative setting gives 0. Without the upper
    // bound resize would pad the list with null pointers.
    chosen.resize(std::clamp(duelSettings()["hacked_items"].toInt(), 0, static_cast<int>(chosen.size())));

    hacked_items.clear();
    const Value ids = Value::list();
    for (const TArtikul* artk : chosen) {
        hacked_items[artk->artikul_id] = zunTimeUtil::getTimestampSec();
        ids.push(artk->artikul_id);
    }
    GameTutorial::showInfoById("INFOPAGE.HACK_RESULTS", {.params = {{"bonus_loot", ids.toText()}}});
}

}  // namespace apsis

/*
 * Decides from the local balance whether a tap can be paid for, and turns taps into statistics
 * pages. The check computes the price, compares both currencies and deducts only when both
 * suffice. A refusal is counted through artkSendStat, which stays silent while ignore_artk_stats
 * is set.
 */
#include "session/tap_balance.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "session/game_server.h"

namespace apsis {

TapCheck TapBalance::artkPrepareTapBalance(std::string_view art_idd, int artk_cnt, ItemTapOptions* overloads,
                                           TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    const ParsedIdd parsed = TArtikul::parseIdd(art_idd);
    if (!user || !parsed.isTappable()) return TapCheck::NoSuchItem;
    if (parsed.profile_id == GameServer::ARTKPROFL_SELL) return TapCheck::Ok;

    // A count of 0, the default, is priced as one: at 20 apiece, 0 costs 20 and 3 cost 60.
    const double mgame = parsed.profile->mgame * std::max(artk_cnt, 1);
    const double mreal = parsed.profile->mreal * std::max(artk_cnt, 1);
    const auto refuse = [&](std::optional<double> ItemTapOptions::* lacking, double price) {
        if (overloads) overloads->*lacking = price;
        artkSendStat(art_idd, true, true);
        return TapCheck::NotEnoughMoney;
    };
    // Game money is compared first, so a player short of both learns only of that. Nothing has
    // been deducted at this point.
    if (mgame > 0 && mgame > user->money_game) return refuse(&ItemTapOptions::error_nomgame, mgame);
    if (mreal > 0 && mreal > user->money_real) return refuse(&ItemTapOptions::error_nomreal, mreal);

    if (!overloads || !overloads->no_balance_predict) {
        user->money_game -= mgame;
        user->money_real -= mreal;
    }
    return TapCheck::Ok;
}

void TapBalance::artkSendStat(std::string_view art_idd, bool isArtk, bool isNoMoney) {
    if (ignore_artk_stats) return;

    const ParsedIdd parsed = TArtikul::parseIdd(art_idd);
    const PriceProfile price = parsed.profile.value_or(PriceProfile());
    // A refused catalogue tap on item 12 with a crystal price and no profile gives
    // "artk_real/default_nomoney/12," and the title.
    const std::string page = fmt::format(
        "{}{}/{}{}/{},{}", isArtk ? "artk" : "artf", price.mreal > 0 ? "_real" : "",
        length16(parsed.profile_id) < 2 ? "default" : parsed.profile_id, isNoMoney ? "_nomoney" : "",
        parsed.artikul ? parsed.artikul_id : 0, parsed.artikul ? parsed.artikul->title : "unknown");
    const double crystal_rate = GameDBv3::getUserGameParamN(nullptr, "money_game_from_real");
    // Crystals are converted to game money: at a rate of 100, 5 game money and 2 crystals count as
    // 205.
    zunMixins::STAT_HIT(
        {.event_int = price.mgame + price.mreal * crystal_rate, .page = zunConfigs::GA_PATHS.SYSARTK + page});
}

}  // namespace apsis

// What has to be true, or be paid, before a player may look for a battle in a location.
#include "core/i18n.h"
#include "core/number_util.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/city/main_city.h"
#include "game/city/map/holding_clan.h"
#include "game/city/screen/support.h"
#include "game/quests/game_quests.h"
#include "game/shop/magaz.h"
#include "game/shop/menu_bank.h"
#include "game/social/menu_chat.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

constexpr char kNotOpenYet[] =
    "Модуль подготавливается к открытию, доступ ограничен разработчиками новых месторождений.\n\n"
    "Оставайтесь с нами!";
constexpr double kWideAlert = 500;

// False, once the player has been told why or shown the way.
bool admits(const Location& location, const TUser& user, const std::optional<ItemSlot>& capsule) {
    // The checks run from the location to the player and stop at the first that fails, so only one
    // message appears. The capsule has to be tested for presence before its flag is read.
    if (location.tbd > 0) {
        UIDialog::showAlert(kNotOpenYet, {.text_ww = kWideAlert});
    } else if (user.level < location.lvlmin) {
        UIDialog::showAlert(_l("LABEL.ACTION_BLOCKED_LEVEL", {{"level", location.lvlmin}}),
                            {.bg_style = dialog_looks::kNoticeBackground});
    } else if (!capsule) {
        Magaz::openMagazPre();
    } else if (!capsule->artk->hasFlag(location.capcla)) {
        UIDialog::showAlert(_l("LABEL.ACTION_BLOCKED_CAPCLA", {{"capcla", location.capcla}}),
                            {.bg_style = dialog_looks::kNoticeBackground});
    } else if (!MenuChat::isChatJoined()) {
        MainCity::onWebSocketNotAccessible();
    } else if (location.clan_top_owner && holdingClan(location).isNil()) {
        UIDialog::showAlert(_l("LABEL.STARTBOJ_ARTEL_LOCKED"), {.text_ww = kWideAlert});
    } else {
        // An ordinary location is open now. A clan's also needs the card, because `askForEntryFee`
        // builds the payment dialog's options on it.
        return !location.clan_top_owner || !holdingClanCard(location).isNil();
    }
    return false;
}

void askForEntryFee(MainCity& city, const Location& location, const TUser& user) {
    const Value options = holdingClanCard(location);
    options.set("dialog_bg", dialog_looks::kQuestionBackground);
    options.set("locp_artl_idd", location.entr_artl_mgame_immediate);
    options.set("locp_all_idd", location.entr_mgame_immediate);

    // Members of the holding clan pay their own fee. `admits` has already made sure that the
    // location has a holding clan to compare with.
    const bool is_member = user.stat_clan == holdingClan(location)["clan_id"].textOr();
    // Keeps the index and not the `Location`, which belongs to the caller and is gone by the time
    // the player pays. Passing false skips the fee on the second pass, but every check in `admits`
    // is repeated.
    const auto enter = [index = location.index](MainCity& alive) { alive.startBattleInSector(index, false); };
    const std::string& fee = is_member ? location.entr_artl_mgame_immediate : location.entr_mgame_immediate;
    // An empty fee is passed on as no price at all, not as an item with an empty name. The city
    // may be closed while the payment is pending, and then `enter` is not run.
    MenuBank::execWithPayment(whileAlive(&city, enter), fee.empty() ? std::nullopt : std::optional(fee),
                              "LABEL.STARTBOJ_ARTEL_MONEYLOCK", options);
}

std::string queueFor(const Location& location) {
    // Duels and tournaments keep their own queue even for a novice; in the other locations a
    // novice is sent to a novices' queue instead.
    const bool is_for_everyone = ConstantsZQ::QUEUE_DUEL.contains(location.queue) ||
                                 ConstantsZQ::QUEUE_TOTALIZATOR.contains(location.queue);
    return !is_for_everyone && GameQuests::isUserNoob(1) ? std::string(ConstantsZQ::QUEUE_NOOBQQ[2])
                                                         : location.queue;
}

}  // namespace

// False does not always mean a refusal: it is also the answer while the entry fee is being asked
// for, and the battle may then start later through the second pass.
bool MainCity::startBattleInSector(int location, bool preliminary) {
    const TUser& user = *Core::getCurrentUser();
    const std::optional<Location> record = Location::at(location);
    if (!record) {
        UIDialog::showAlert(_l("LABEL.STARTBOJ_BT_CLOSED"), {.bg_style = dialog_looks::kNoticeBackground});
        return false;
    }
    if (!admits(*record, user, selectedCapsule)) return false;
    if (record->clan_top_owner && preliminary) {
        askForEntryFee(*this, *record, user);
        return false;
    }

    // Counts the battle about to start, so a player with none behind them reports number 1. It
    // comes after the fee step, so a clan location is reported once it is entered and not when the
    // fee is asked.
    const int battle_number = GameDBv3::getUserSrvPropI(&user, "battles") + 1;
    zunMixins::STAT_HIT({.abtest = "battle_cmb" + zunNumberUtil::reportBucket(battle_number)});
    BattleLookupOptions options;
    // No start time is set, so `startBattleSeq` never turns this lookup down as late.
    options.location = location;
    return startBattleSeq(selectedCapsule, queueFor(*record), options);
}

void MainCity::startAutbattle(const std::optional<PendingBattle>& btlinfo) {
    // A copy, since a lookup that comes too late clears the pending battle.
    const std::optional<PendingBattle> battle = btlinfo ? btlinfo : BATTLE2AUTOSTART;
    // Without the test for an open lookup, `startBattleSeq` would still close the map before
    // noticing that one is open.
    if (battle && !isStartboyOpen()) startBattleSeq(selectedCapsule, battle->queue, battle->options);
}

}  // namespace apsis

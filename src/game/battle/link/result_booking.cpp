/*
 * Books a finished battle for the current player: it updates the counters and the history, works
 * out the awards, completes the record with what describes the result, and reports to the quests.
 * `bookResult` runs the steps in order, and they pass data on by writing into the one record of
 * the `BattleResult`. Much of the rest comes from `MainCity::last_battle`, which must still
 * describe the same battle. Booking a result twice would count it twice.
 */
#include "game/battle/link/result_booking.h"

#include <algorithm>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/city/locations.h"
#include "game/city/main_city.h"
#include "game/quests/game_quests.h"
#include "game/shop/zmod_room.h"
#include "game/social/u_friends.h"
#include "session/core.h"

namespace apsis {
namespace {

// The prop of recent results: [server time, winner, kills] each.
constexpr const char* kHistoryProp = "battles_wins";
// This also limits how far back `getKillsPerPeriod` can see.
constexpr int kHistoryLength = 50;
// Longer streaks keep the emblem of 3, so a streak of 7 shows "btend_win3".
constexpr int kBestStreakEmblem = 3;

// Ties a timed effect to the field of the record that it triples and to the game parameter that
// names the award.
struct Tripling {
    const char* effect;
    const char* field;
    const char* award_param;
};
constexpr Tripling kTriplings[] = {{ConstantsZQ::ABILS_EXPBNS, "bonus_exp", "expb3_bonus"},
                                   {ConstantsZQ::ABILS_ZOLBNS, "bonus_game", "zolb3_bonus"}};

// A win in a queue "q" raises "battles_q", "battles_q_win", "battles_q_kills" and
// "battles_q_turns".
void countBattle(const BattleResult& result) {
    const std::string prop = "battles_" + result.queue;
    GameDBv3::incUserSrvProp(nullptr, prop, 1);
    GameDBv3::incUserSrvProp(nullptr, prop + (result.won ? "_win" : "_loose"), 1);
    GameDBv3::incUserSrvProp(nullptr, prop + "_kills", result.kills);
    GameDBv3::incUserSrvProp(nullptr, prop + "_turns", MainCity::last_battle.turns);
    GameDBv3::incUserArtfSrvPropI(nullptr, ZmodRoom::getKamufArtf().get(), "flyes", 1);

    const Value history = GameDBv3::getUserSrvPropA(nullptr, kHistoryProp);
    // `getKillsPerPeriod` reads these by position, the time at 0 and the kills at 2, so their
    // order must stay.
    history.push(Value::list({GameDBv3::getUserServerTs(), result.record["winner"], result.kills}));
    // New entries go to the right end, so trimming from the left drops the oldest.
    zunArrayUtil::trimArrayLeft(history, kHistoryLength);
    GameDBv3::setUserSrvPropA(nullptr, kHistoryProp, history);
}

// The server has paid the base; the award pays twice as much again.
std::string triple(const Value& record, const Tripling& tripling) {
    // The base is read before the field is overwritten. A base of 10 leaves 30 in the field and 20
    // in its "_bns" twin, and the award ends in "|20". A second pass over the same record would
    // start from 30.
    const double base = record[tripling.field].numberOr(0);
    // An empty award means nothing to triple or no running effect; `bookResult` removes it later.
    if (base <= 0 || !GameDBv3::getUserTimedEffects(nullptr).has(tripling.effect)) return {};
    record.set(tripling.field, 3 * base);
    record.set(std::string(tripling.field) + "_bns", 2 * base);
    return GameDBv3::getUserGameParamS(nullptr, tripling.award_param) + "|" + numberToText(2 * base);
}

// A location for which no leading corporation is known does not count as home.
bool foughtAtHome() {
    const auto leader = MainCity::last_corpcontrol_perloc.find(MainCity::last_battle.location);
    return leader != MainCity::last_corpcontrol_perloc.end() && leader->second == MainCity::homeCorporation();
}

// Gives the award for the streak, or the consolation for a loss at home.
std::string advanceStreak(const BattleResult& result) {
    // A loss sets the streak to 0. A stored value below zero is raised to 0 first, so a win always
    // gives at least 1.
    const int streak = result.won ? std::max(GameDBv3::getUserSrvPropI(nullptr, "battles_inrow"), 0) + 1 : 0;
    GameDBv3::setUserSrvPropI(nullptr, "battles_inrow", streak);

    std::string award;
    if (result.won) {
        const Value awards = GameDBv3::getUserGameParamA(nullptr, "wins_in_row_awards");
        // The list is indexed from 0, and streaks beyond its end repeat the last award: with 3
        // awards, a streak of 5 gets the third.
        award = awards[std::min(streak, static_cast<int>(awards.size())) - 1].textOr();
    } else if (foughtAtHome()) {
        award = GameDBv3::getUserGameParamA(nullptr, "loose_strh_awards")[0].textOr();
    }
    // The text's key uses the full streak, unlike the award and the emblem, which stop at their
    // last step.
    const std::string text_key = result.won ? "LABEL.BONUS_BATTLERESULTS.WIRB:" + std::to_string(streak)
                                            : "LABEL.BONUS_BATTLERESULTS.LOOSESTRH";
    result.record.set("combat_dbns", award.empty() ? "" : _lh(text_key, {{"artk_idd", award}}));
    result.record.set("combat_blmb", result.won
                                         ? "btend_win" + std::to_string(std::min(streak, kBestStreakEmblem))
                                         : "btend_loose");
    return award;
}

void describe(const Value& record) {
    const std::string sector = Location::titleKey(MainCity::last_battle.location);
    record.set("combat_blmb_i", toLower(_l(sector, {}, "")));
    record.set("combat_corp", MainCity::corporationLogo(MainCity::homeCorporation()));
    // Fields that the server left out become 0, so that these four are present in the record.
    for (const char* shown : {"kills", "bonus_exp", "bonus_game", "bonus_real"})
        record.set(shown, record[shown].valueOr(0));
    // Without trophies "bonus_loot" is not set here.
    if (const Value trophies = record["trofies"]; trophies.isList() && !trophies.empty()) {
        record.set("bonus_loot", trophies.toText());
    }
}

// A quest counts all of a kind, or those in a row; with any capsule, or with a certain one.
void count(const Value& event, const std::string& kind, int amount, bool in_a_row) {
    // With capsule 12 and 3 kills in a row, this sets "killsany", "killsc12", "killsinrow" and
    // "killsinrowc12" to 3.
    const std::string capsule = "c" + std::to_string(MainCity::last_battle.caps_artk);
    event.set(kind + "any", amount);
    event.set(kind + capsule, amount);
    if (!in_a_row) return;
    event.set(kind + "inrow", amount);
    event.set(kind + "inrow" + capsule, amount);
}

void submitQuestEvents(const BattleResult& result) {
    if (result.kills > 0) {
        const Value kills = Value::record();
        // Kills count after a loss too, but then without the keys for a row.
        count(kills, "kills", result.kills, result.won);
        GameQuests::submitQuestEvent(kills);
    }
    if (result.won) {
        const Value wins = Value::record();
        count(wins, "wins", 1, true);
        // A won duel counts both as a win and as a duel win.
        if (ConstantsZQ::QUEUE_DUEL.contains(result.queue)) count(wins, "duelwins", 1, true);
        return GameQuests::submitQuestEvent(wins);
    }
    // Only a loss gets here. It sets the rows back to 0, with keys in the shape that `count`
    // writes and a star in place of the capsule's number.
    const Value broken_rows = Value::record();
    for (const std::string row : {"killsinrow", "winsinrow", "duelwinsinrow"}) {
        broken_rows.set(row, 0);
        broken_rows.set(row + "c*", 0);
    }
    GameQuests::submitQuestEvent(Value::record({{"failany", 1}}), broken_rows);
}

// Without the token, which is the player's secret.
Value lastBattleForReport() {
    const LastBattle& last = MainCity::last_battle;
    return Value::record({{"location", last.location},
                          {"location_winside", last.location_winside},
                          {"caps_artk", last.caps_artk},
                          {"mehan_artk", last.mehan_artk},
                          {"btl_id", last.btl_id},
                          {"queue", last.queue},
                          {"turns", last.turns},
                          {"channel", last.channel},
                          {"result", last.result},
                          {"loose_nicks", last.loose_nicks},
                          {"players_defns", last.players_defns}});
}

// Puts the news into the chat, and sends the administrators a dump of the record and of the last
// battle.
void announceTournamentWin(const Value& record) {
    const std::string news =
        _l("CHAT.TOTZ.WINNER", {{"by_nick", UFriends::getUserWarNick(Core::getCurrentUser())}});
    zunMixins::HOST->hostAction(Constants::EVENTID_CHATMSG,
                                Value::record({{"text", news}, {"flags", "info"}}));
    const std::string report =
        "Queue battle win\n\nDump:\n" + toJson(record, 1) + "\n\n" + toJson(lastBattleForReport(), 1);
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_ADMINWARN, Value::record({{"message", report}}));
}

}  // namespace

// A record without a winner counts as a loss, one without kills as 0, and one without a queue is
// booked under "unk".
BattleResult::BattleResult(const Value& rt_data)
    : record(rt_data),
      won(rt_data["winner"].numberOr(0) > 0),
      kills(rt_data["kills"].intOr(0)),
      queue(rt_data["queue"].textOr("unk")) {}

std::vector<std::string> bookResult(const BattleResult& result) {
    if (const std::string& clan = Core::getCurrentUser()->stat_clan; !clan.empty())
        Core::clanCacheReset(clan);
    // Done for wins and losses alike, before any award is worked out.
    countBattle(result);

    std::vector<std::string> awards;
    // Tripling comes before the announcement, so the dump that the administrators get shows the
    // raised amounts.
    for (const Tripling& tripling : kTriplings) awards.push_back(triple(result.record, tripling));
    if (result.won && ConstantsZQ::QUEUE_TOTALIZATOR.contains(MainCity::last_battle.queue)) {
        announceTournamentWin(result.record);
    }
    // The award for the streak goes to the front, ahead of the tripled ones.
    awards.insert(awards.begin(), advanceStreak(result));
    // The steps return an empty string for no award, and the caller should get real ones only.
    std::erase(awards, "");

    describe(result.record);
    submitQuestEvents(result);
    return awards;
}

// Sums the kills of battles that ended after the start of the period. At a server time of 10000
// and a period of 3600, entries later than 6400 count, and one at exactly 6400 does not.
int RtCore::getKillsPerPeriod(int period_sec) {
    const int since = GameDBv3::getUserServerTs() - period_sec;
    int kills = 0;
    for (const Value& entry : GameDBv3::getUserSrvPropA(nullptr, kHistoryProp).items()) {
        if (entry[0].numberOr(0) > since) kills += entry[2].intOr(0);
    }
    return kills;
}

}  // namespace apsis

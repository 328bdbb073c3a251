/*
 * Keeps track of the players being watched and of who has killed whom, and derives the bonus for
 * killing a given player. `addLookup` switches a watch, and `checkSpyAlarm` raises a notice when
 * the record of a watched player shows a battle sector. `addKillMark` updates the kill marks and
 * stores them, while `getUserKillBns` reads their times to hold a bonus back. `checkLookup`
 * gathers all this for a player's tile. The watch list lives only in memory; the marks are saved
 * with the current player.
 */
#include "game/social/rivalry.h"

#include <algorithm>

#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "display/state_man.h"
#include "game/city/corporations.h"
#include "game/social/chat/notice_panels.h"
#include "game/social/chat_presence.h"
#include "game/social/friends/tile_marks.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr std::size_t kMaxLookups = 5;
constexpr double kAlarmSeconds = 30;
constexpr Placement kAlarmPortraitPos = {0, 0, 12, 12, 0, 0};

constexpr std::size_t kMaxKillMarks = 30;
constexpr int kBonusBlockSeconds = 3 * GameDBv3::TIMEOUT_HR2SEC;
constexpr int kDefaultNoobLevel = 2;
// The entries of "wins_in_row_hhbonus": 1 to 3 go by the victim's streak.
constexpr int kLongestStreak = 3;
constexpr int kClanMemberEntry = 4;
constexpr int kClanLeaderEntry = 5;

struct Lookup {
    std::string rwc;
    std::string user_key;
};

// Oldest first.
std::vector<Lookup> rwc_lookups;

auto findLookup(const std::string& rwc) {
    return std::find_if(rwc_lookups.begin(), rwc_lookups.end(),
                        [&rwc](const Lookup& lookup) { return lookup.rwc == rwc; });
}

// {user key: [how often they have killed us since we last killed them, the time of the last kill]}. Read once
// and kept, since a record from the server may be older than the last kill.
const Value& killMarks() {
    static const Value rwc_kills = [] {
        const Value stored = GameDBv3::getUserSrvPropO(nullptr, "revenge");
        return stored.asRecord().deepCopy();
    }();
    return rwc_kills;
}

int killCount(const std::string& user_key) {
    return killMarks()[user_key][0].intOr(0);
}

void forgetOldestMarks(const Value& marks) {
    // The entries are fetched anew on each pass, since an erase changes them. A mark without a
    // time counts as 0 and goes first.
    while (marks.size() > kMaxKillMarks) {
        const Value::Entries& entries = marks.entries();
        const auto oldest = std::min_element(
            entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.second[1].intOr(0) < b.second[1].intOr(0); });
        // The key is copied because the original belongs to the entry being erased.
        marks.erase(std::string(oldest->first));
    }
}

// An empty or missing entry in the table means no bonus, whatever the strength.
std::optional<KillBonus> bonusAt(int entry, int strength) {
    const std::string item = GameDBv3::getUserGameParamA(nullptr, "wins_in_row_hhbonus")[entry].textOr();
    return item.empty() ? std::nullopt : std::optional(KillBonus{item, strength});
}

}  // namespace

// A switch: a second call for the same `rwc` ends the watch. Returns whether the player is watched
// afterwards.
bool Rivalry::addLookup(const std::string& rwc, const std::string& user_key) {
    const bool adds = !isWatched(rwc);
    if (adds) {
        rwc_lookups.push_back({rwc, user_key});
    } else {
        rwc_lookups.erase(findLookup(rwc));
    }
    if (rwc_lookups.size() > kMaxLookups) {
        // A sixth watch pushes out the oldest. It is copied before the erase, and its tile is
        // refreshed only afterwards, so that `isWatched` already answers false for it.
        const Lookup dropped = rwc_lookups.front();
        rwc_lookups.erase(rwc_lookups.begin());
        checkLookup(dropped.rwc, dropped.user_key);
    }
    checkLookup(rwc, user_key);
    return adds;
}

bool Rivalry::isWatched(const std::string& rwc) {
    return findLookup(rwc) != rwc_lookups.end();
}

// Refreshes the player's tile and returns the bonus item's id. Without a bonus both come from a
// default `KillBonus`.
std::string Rivalry::checkLookup(const std::string& rwc, const std::string& user_key) {
    const Value record = ChatPresence::getUser(user_key);
    const KillBonus bonus = getUserKillBns(user_key).value_or(KillBonus());
    TileMarks::updateRivalry(user_key, {.bounty = bonus.strength,
                                        .camouflage_id = record["kamu"].intOr(0),
                                        .kills = killCount(user_key),
                                        .streak = record["killsir"].intOr(0),
                                        .watched = isWatched(rwc)});
    return bonus.artk_idd;
}

void Rivalry::checkSpyAlarm(const Value& record) {
    const int state = record["inboy"].intOr(ChatPresence::kIdle);
    // Only a negative state other than `kGone` stands for a sector.
    if (state >= 0 || state == ChatPresence::kGone || !isWatched(record["rwc"].textOr())) return;
    if (zunStateMan::getStateStage(Constants::UISTATE_MAINBTL, false)) return;

    zunSoundEffect::soundPlay("sfx_btlstart");
    zunMixins::STAT_HIT({.page = "show/city/lookup_triggered"});
    // State -1 is sector 0 and -3 is sector 2, whose title has number 3. Adding 1 before negating
    // keeps even the lowest int in range, and 1LL does the same for the title.
    const int sector = -(state + 1);
    const std::string picture = neutralizePicture(record["ppic"].textOr());
    const std::string text =
        _l("LABEL.USER_LOOKUP_TRIGGERED",
           {{"nick", neutralizeMarkup(record["nick"].textOr())},
            {"ppic", picture},
            {"secname", _l("LABEL.SECTOR_TITLE." + std::to_string(sector + 1LL), {}, "")}});
    const Ref<UISprite> panel = showClosableNotice(text, kAlarmSeconds);
    panel->addChildAlignedA(UIHtmlTraits::getUserImg(picture), kAlarmPortraitPos);
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMESPYED,
                                Value::record({{"panel", panel}, {"sector", sector}}));
}

void Rivalry::addKillMark(const std::string& victim_rwc, const std::string& victim_key,
                          const std::string& killer_rwc, const std::string& killer_key) {
    if (victim_rwc.empty() || victim_key.empty() || killer_rwc.empty() || killer_key.empty()) return;
    const Value& marks = killMarks();
    const int now = GameDBv3::getUserServerTs();
    // The victim's count starts again at 0, and the time starts the three hours without a bonus. A
    // killer other than the current player goes up by one, so a count of 2 becomes 3.
    marks.set(victim_key, Value::list({0, now}));
    if (killer_key != ChatPresence::getCurrentRtUserId()) {
        marks.set(killer_key, Value::list({killCount(killer_key) + 1, now}));
    }
    // Comes after both marks are set; with the current time they are the last to be dropped.
    forgetOldestMarks(marks);
    GameDBv3::setUserSrvPropO(nullptr, "revenge", marks.deepCopy());
}

std::optional<KillBonus> Rivalry::getUserKillBns(const std::string& victim_key) {
    // The time is also set when a player kills us, so that too holds back the bonus on them for
    // three hours.
    if (killMarks()[victim_key][1].toNumber() + kBonusBlockSeconds > GameDBv3::getUserServerTs()) return {};
    const Value victim = ChatPresence::getUser(victim_key);
    const int noob_level =
        GameDBv3::getUserGameParamI(nullptr, "__rt_zarvo_def_noob_level", kDefaultNoobLevel);
    if (victim.isNil() || victim["level"].intOr(0) < noob_level) return {};

    const std::string& own_clan = Core::getCurrentUser()->stat_clan;
    const Value clan = victim["clan"];
    // The clan rule comes before streaks and needs both sides to have a clan. A leader selects
    // entry 5 and a member entry 4, both with strength 4. A victim from our own clan falls through
    // to the streak.
    if (!own_clan.empty() && clan.isList() && clan[0].textOr() != own_clan) {
        const bool is_leader = clan[1].intOr(0) == GameServer::CLAN_ROLE_ADMIN;
        return bonusAt(is_leader ? kClanLeaderEntry : kClanMemberEntry, kClanMemberEntry);
    }

    // A streak of 7 counts as 3, the last entry for streaks; 0 gives nothing.
    const int streak = std::min(victim["killsir"].intOr(0), kLongestStreak);
    // A victim without "corp" counts as a rival, since an empty optional differs from every
    // number.
    const bool is_rival = victim["corp"].optionalInt() != Corporations::homeCorporation();
    return is_rival && streak > 0 ? bonusAt(streak, streak) : std::nullopt;
}

}  // namespace apsis

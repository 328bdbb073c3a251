// What `MainBattle` does for the rest of the game, with or without a battle on screen.
#include <algorithm>

#include "audio/host_specials.h"
#include "base/text.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/battle_definition.h"
#include "game/battle/main_battle.h"
#include "game/social/menu_chat.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"

namespace apsis {

void MainBattle::closeAllHints() {
    UIDialog::cancelModals();
    UIHinting::cancelHints();
    UIHinting::cancelInfoPanels();
    GameTutorial::cancelAllTutors();
    MenuChat::closeChatMenu();
}

// The nick is computed from the id and not stored: each draw is seeded with a checksum of the id
// and a salt, so the same id gives the same nick as long as the list of names is the same.
// Changing a salt or the list renames bots.
std::string MainBattle::getBotWarNick(std::string_view user_id) {
    const auto hash = [id = std::string(user_id)](const char* salt, std::size_t range) {
        return zunNumberUtil::randomIntegerDx(0, static_cast<int>(range) - 1,
                                              zunNumberUtil::crc16(id + salt));
    };
    // The draw gives 0 to 89, so the number is 10 to 99 and has two digits in every nick.
    const auto number = [&](const char* salt) { return std::to_string(10 + hash(salt, 90)); };
    const char letter = static_cast<char>('a' + hash("zii", 20));

    const std::vector<std::string> names = split(_("RANDOM.BOTNAMES"), "|");
    const std::string base = names[hash("", names.size())] + "-";
    // With the base "Rex-", the number 47 and the letter c, the three forms are "Rex-47",
    // "Rex-c47" and "Rex-47c".
    switch (hash("xx", 3)) {
        case 0: return base + number("??");
        case 1: return base + letter + number("??c");
        default: return base + number("pok") + letter;
    }
}

void MainBattle::initMusic(int cnm) {
    constexpr int kTracksInOrder = 10;
    const Value source = GameDBv3::getUserGameParamA(nullptr, "url_combatbg_soundcloud");
    if (source.empty()) return;

    const Value chosen = zunMixins::SINGLETONS;
    // The choice is kept in the shared singletons, so a repeated call with the same `cnm` goes on
    // with the same track instead of drawing another.
    if (!chosen["__sc_track_cnm"].strictEquals(cnm)) {
        const int tracks = std::max(source[1].intOr(1), 1);
        chosen.set("__sc_track_cnm", cnm);
        // With 25 tracks, a `cnm` of 3 gives track 3 and one of 12 a random track from 0 to 24.
        // With 4 tracks, 5 is already random. The count is at least 1, so the range is never
        // empty.
        chosen.set("__sc_track", cnm < std::min(kTracksInOrder, tracks)
                                     ? cnm
                                     : zunNumberUtil::randomInteger(0, tracks - 1));
    }
    zunHostSpecials::soundToggle(
        zunHostSpecials::HSOPT_STATE_UNKNOWN,
        MusicDescriptor{.track = chosen["__sc_track"].toInt(), .url = source[0].textOr()});
}

void MainBattle::showWinPhrase(std::string_view winphr_id, int artk_id) {
    UIHinting::addInfoPanel(_l(winphr_id, {{"mehan_idd", artk_id}}), "twide_bg2_cs20",
                            {.anim = 1,
                             .close_bt = true,
                             .format = {.wrap = false},
                             .frac_pos = {0.5, 0.8},
                             .time = 5,
                             .ww = 500});
}

// Lists the human opponents and allies who have a picture, an id and a host. The keys `ref_id`,
// `host` and `title` are set on the given records themselves, so the caller's list carries them
// afterwards too.
std::vector<Value> MainBattle::getBattlePlayersScorList(const Value& players_defn_list) {
    std::vector<Value> others;
    for (const Value& record : players_defn_list.items()) {
        const std::string ref_id = cardValue(record, "refid");
        const std::string host = cardValue(record, "host");
        if (record["ppic"].isNil() || record["id"].isNil() || isBotId(record["id"].textOr())) continue;
        // The player is recognised by the card's `refid`, which is compared with the current
        // user's id; the record's own `id` serves only to tell bots.
        if (ref_id == Core::currentUid() || host.empty()) continue;
        record.set("ref_id", ref_id);
        record.set("host", host);
        record.set("title", BattleItemPlayer::getDefnNick(record));
        others.push_back(record);
    }
    return others;
}

}  // namespace apsis

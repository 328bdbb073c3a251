// The items that toppers earn. They wait in the city's list until the next sale of crystals.
#include <map>

#include "core/i18n.h"
#include "data/game_db.h"
#include "game/city/main_city.h"
#include "game/minigames/bo_battle1.h"
#include "game/quests/game_quests.h"
#include "session/core.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr double kPanelSeconds = 3;
constexpr double kPanelWidth = 500;
// The panels that are open already make way by moving this far down.
constexpr Point kNextPanelShift = {0, 70};

void announce(const std::string& artk_idd, int artk_cnt) {
    UIHinting::addInfoPanel(_l("LABEL.BATTLE_GATHER_BONUS", {{"artk_idd", artk_idd}, {"artk_cnt", artk_cnt}}),
                            dialog_looks::kInfoPanelBackground,
                            {.anim = 1,
                             .close_bt = true,
                             .format = {.wrap = true},
                             .frac_pos = {0.53, 0.9},
                             .prev_shift = kNextPanelShift,
                             .time = kPanelSeconds,
                             .ww = kPanelWidth});
}

// A predicted gain would flicker off the purse when the city's own refresh overtakes the tap.
void grant(const std::string& artk_idd, int artk_cnt) {
    Core::tapArtikul(artk_idd, artk_cnt,
                     {.no_balance_predict = true, .onOk = [artk_idd, artk_cnt](const TapResult& result) {
                          if (!result.failed && !GameQuests::isUserNoob()) announce(artk_idd, artk_cnt);
                      }});
}

}  // namespace

void BoBattle1::recordBonus(const TUser* user, int tops_id) {
    const std::string item =
        GameDBv3::getUserGameParam(user, "ombcleargame_bonuses")[std::to_string(tops_id)].textOr();
    if (!item.empty()) MainCity::startBattle_minigameWins.push_back(item);
}

void BoBattle1::realizeBonuses() {
    std::map<std::string, int> counts;
    for (const std::string& item : std::exchange(MainCity::startBattle_minigameWins, {})) {
        ++counts[item];
        GameQuests::submitQuestEvent(Value::record({{"cmbcleanbns", 1}}));
    }
    for (const auto& [item, count] : counts) grant(item, count);
}

}  // namespace apsis

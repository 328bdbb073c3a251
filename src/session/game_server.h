// The client's side of the game server: its commands, and the rules that the client applies for it. Callers
// name everything through `GameServer`; each base is one concern, and documents it.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "data/game_config.h"
#include "session/commands.h"
#include "session/player_rules.h"
#include "session/tap_balance.h"

namespace apsis {

class GameServer : public Commands, public PlayerRules, public TapBalance {
public:
    // Price profiles.
    static constexpr auto& ARTKPROFL_BUY = GameConfig::ARTKPROFL_BUY;
    static constexpr auto& ARTKPROFL_USE_ARTK = GameConfig::ARTKPROFL_USE_ARTK;  // apply without owning
    static constexpr char ARTKPROFL_USE_ARTF[] = "use";
    static constexpr char ARTKPROFL_SELL[] = "sell";
    static constexpr char ARTKPROFL_UNB[] = "unblock";
    static constexpr char ARTKPROFL_DEL_ARTF[] = "del";
    // Every profile that counts as buying.
    static constexpr std::array<std::string_view, 5> ARTKPROFLS_BUY = {"buy", "buy_abtest", "buy_abtest2",
                                                                       "buy_abtest3", "buy_skidka"};

    // Catalogue flags.
    static constexpr char ARTKFLAG_MASSBUY[] = "cl_massbuy";  // may be bought in quantity
    static constexpr char ARTKFLAG_ACTION[] = "action";

    static constexpr int CLAN_ROLE_USER = 1;
    static constexpr int CLAN_ROLE_ADMIN = 9;

    // The senders of system messages in a diary.
    static constexpr char TSYSMSG_UID_DBNS_ANYMSG[] = "system_daily_bonus0";
    static constexpr char TSYSMSG_UID_DBNS_SYSMSG[] = "system_daily_bonus1";
    static constexpr char TSYSMSG_UID_DBNS_LADDER[] = "system_daily_bonus2";
    static constexpr char TSYSMSG_UID_DBNS_STAKE_WIN[] = "system_stake_win";
    static constexpr char TSYSMSG_UID_DBNS_STAKE_LOOSE[] = "system_stake_loose";

    // Queues "user_set" with the player's unsent changes; false when there are none. `onStart` runs just
    // before that, and `onFinish` when the command is answered. A failure ends in the error dialog, and
    // then `afterError` runs.
    static bool userSendChanges(TUser* user = nullptr, const std::function<void()>& onStart = {},
                                AnswerHandler onFinish = {}, AnswerHandler afterError = {});

    // What the game database calls while it unpacks.
    static void onArtikulUnpacked(TArtikul& entry, const Value& record);
    static void onArtikulsLoaded() {}
    static void onUserUnpacked(TUser& user, int tolevel);
};

}  // namespace apsis

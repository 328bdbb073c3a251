// The way from the city into a battle: the lookup, what is remembered of the last battle, and the battle
// that waits to be started. All of it outlives the city's screens. Part of `MainCity`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/artikul.h"
#include "game/battle/rt_core.h"

namespace apsis {

class UISprite;

// Each field keeps the value of the latest battle that set it.
struct LastBattle {
    // Written when the lookup starts.
    int location = -1;
    int location_winside = -1;  // The corporation, from 1, that led the location.
    int caps_artk = 0;
    int mehan_artk = 0;
    // Written when the screen leaves the battle.
    std::string rt_token;
    std::string btl_id;
    std::string queue;
    int turns = 0;
    std::string channel;
    std::optional<int> result;  // One of the finished states of `RtCore::TEV_USER_STATE`.
    std::string loose_nicks;
    Value players_defns = Value::list();
};

struct BattleLookupOptions : RtLookupOptions {
    int location = -1;
    bool totz_view = false;              // Watch the tournament's battle, and ask for none.
    std::optional<double> wait_till_ts;  // The server time before which nothing is asked.
};

// The battle that the play button starts in place of opening the map.
struct PendingBattle {
    std::string queue;  // Empty for a tournament's viewer.
    BattleLookupOptions options;
};

class BattleLookup {
public:
    static constexpr const char* BTLLOOK_SPRITE_TAG = "BTLLOOK_SPRITE_TAG";

    static inline LastBattle last_battle;
    static inline std::optional<PendingBattle> BATTLE2AUTOSTART;
    // Of the latest lookup: whether its request has gone out, and the joins that it has heard of.
    static inline int startBattle_islookupsent = 0;
    static inline int startBattle_isinjoin = 0;
    // The item references won in the crystal-clearing game, until that grants them.
    static inline std::vector<std::string> startBattle_minigameWins;

    // Whether a lookup is open afterwards. Without a capsule the shop opens instead.
    static bool startBattleSeq(const std::optional<ItemSlot>& selected_capsule_item, const std::string& queue,
                               BattleLookupOptions overloads = {});
    static bool isStartboyOpen();

    // Has `onBroadcastBtl` hear the real-time client for as long as the screen is on the stage.
    static void listenForBattles(UISprite& screen);
    static void onBroadcastBtl(std::string_view event, const Value& param);

    // Has the socket reopened if it is down or stale. An empty queue skips the check.
    static void initBattleConsts(std::string_view queue);
    static void onWebSocketNotAccessible();
};

}  // namespace apsis

// The city: the hub from which the player reaches the rooms and looks for battles.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "display/sprite.h"
#include "game/battle/rt_core.h"

namespace apsis {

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
    bool totz_view = false;
    std::optional<double> wait_till_ts;
};

// The battle that the play button starts in place of opening the map.
struct PendingBattle {
    std::string queue;  // Empty for a tournament's viewer.
    BattleLookupOptions options;
};

class MainCity : public UISprite {
public:
    static constexpr const char* BTLLOOK_SPRITE_TAG = "BTLLOOK_SPRITE_TAG";

    static inline LastBattle last_battle;
    static inline std::optional<PendingBattle> BATTLE2AUTOSTART;
    // The index of the corporation that leads each location.
    static inline std::map<int, int> last_corpcontrol_perloc;

    // Whether a battle lookup is open.
    static bool isStartboyOpen();
    void startBattleInSector(int location, bool forced);
};

}  // namespace apsis

// The client's game database. Callers name everything through `GameDBv3`; each base is one concern, and
// documents it.
//
//     const int corporation = GameDBv3::getUserSrvPropI(user, "home_corporation", -1);
//     const Value quests = GameDBv3::getUserGameParamA(nullptr, "_quests");
#pragma once

#include "core/time_util.h"
#include "data/command_names.h"
#include "data/constants.h"
#include "data/game_config.h"
#include "data/player_records.h"
#include "data/server_props.h"
#include "data/user.h"

namespace apsis {

class GameDBv3 : public GameConfig, public PlayerRecords, public ServerProps, public CommandNames {
public:
    static constexpr int TIMEOUT_HR2SEC = zunTimeUtil::kSecondsPerHour;
    static constexpr int kSecondsPerDay = zunTimeUtil::kSecondsPerDay;
};

}  // namespace apsis

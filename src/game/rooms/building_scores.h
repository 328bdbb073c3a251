// What the three corporations have scored on the contested buildings, and what follows from it: who holds a
// building, and what its prize is. Part of `BuildstRoom`.
//
// A building is a record of the game parameter "_sworld_buildings_h"; content/config/rooms.py lists its
// fields. Corporations go by their numbers, 1 to 3, and 0 is none.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "base/value.h"
#include "game/city/corporations.h"
#include "game/quests/game_totz.h"

namespace apsis {

class TUser;

// Without a period, the fields of `PeriodicState` are 0.
struct BuildingState : PeriodicState {
    bool active = true;
    std::string bld_prize;  // An item reference, PRODIN_WAIT, or empty for none.
    std::optional<std::string> bld_prize_price;
    std::array<double, Corporations::kCorporationCount> scores = {};
    double corp_diff = 0;  // The gap between the best and the worst.
    int corp_win = 0;
    int corp_loose = 0;

    bool offersPrize() const;
};

class BuildingScores {
public:
    // The prize of a player who has taken this period's.
    static constexpr const char* PRODIN_WAIT = "wait";

    // For the whole run. A building's id and "c1" to "c3" give the last known scores; its id and "_lock", the
    // local second until which the player's own action keeps it busy.
    static inline std::map<std::string, double> corp_values_caches;

    static void precacheZdanBalances();

    // For the current player by default.
    static Value::List buildings(const TUser* user = nullptr);
    static std::string idOf(const Value& building) { return building["_id"].textOr(); }
    static bool isContested(const Value& building) { return !building["prizes"].empty(); }
    static std::string ladderOf(const std::string& building_id) { return "bld" + building_id; }
    static int corporationOf(const TUser* user);

    // In the tutorial every building is the player's corporation's, and its prize is always there.
    static BuildingState buildingState(const Value& building, const TUser* user, bool is_tutorial);

    // Reads through the ladder cache, so `onDone` may run inside the call. It also follows a failure.
    static void readScores(const std::string& building_id, std::function<void()> onDone = {});
    static void forgetLadder(const std::string& building_id);
    static double& cachedScore(const std::string& building_id, int corporation);
    static void lockBuilding(const std::string& building_id, int seconds);
    static int lockSecondsLeft(const std::string& building_id);

    // What the player has done at a building: {apid, last_act_id, last_act_ts}, or missing.
    static Value visitRecord(const TUser* user, const std::string& building_id);
    static void updateVisitRecord(TUser* user, const std::string& building_id, const Value& fields);
};

}  // namespace apsis

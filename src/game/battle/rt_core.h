// The client's side of the battle service: looking for a battle, joining it, routing the real-time server's
// pushes, and booking the result. What it learns goes into `MainBattle`'s statics and out as broadcasts:
// EVENTID_RT_GAMEJOIN, _GAMEINIT, _GAMEUPD, _GAMEERR and, after the battle, _GAMEEND.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis {

struct RtLookupOptions {
    std::vector<std::string> duel_ids;  // The channels of the two duellists.
    std::function<void()> onDropped;    // A drop has been answered.
    std::optional<int> playside;        // The home corporation, from 1.
    Value totz_slot;
    std::optional<std::string> viewers;  // Their game motor ids, joined with commas.
};

class RtCore {
public:
    struct TEV_USER_STATE {
        static constexpr int inqueue = 1;
        static constexpr int inbattle = 3;
        static constexpr int inbattle_turnready = 4;
        // From here on a participant has finished.
        static constexpr int finished_surrend = 10;
        static constexpr int finished_loose = 11;
        static constexpr int finished_win = 12;
    };
    struct TEV_BATTLE_STATE {
        static constexpr int created = 1;
        static constexpr int inprogress = 2;
        static constexpr int finished = 3;
        static constexpr int cancelled = 4;
    };
    enum class Request { kDrop = -1, kLookup = 0, kJoin = 1 };

    // A bot's id contains this.
    static constexpr const char* USERCHANNEL_BOT = "#bot#";
    // The fields of the own participant's record that make a move.
    static constexpr std::array<const char*, 6> PHYS_FIELDS = {"state",    "phys_x",     "phys_y",
                                                               "phys_rot", "phys_force", "phys_weapon"};

    // Each gives false, and sends nothing, without a real-time link; a lookup also without that capsule.
    static bool lookupRtBattle(int artf_id, const RtLookupOptions& overloads = {});
    static bool joinRtBattle(int artf_id);
    static bool dropRtBattle(const RtLookupOptions& overloads = {});
    static bool requestRtConnection(int artf_id, Request join2battle, const RtLookupOptions& overloads = {});
    // Has the server carry out the effect of the item that was just applied.
    static void requestRtEffect(const std::string& battle_id, const std::string& client_rt_token);

    // Names the player's slot on the real-time server.
    static std::string getGameMot();
    // The parameters of a command about the player's seat in a battle.
    static Value seatParams(const std::string& battle_id, const std::string& client_rt_token);
    // Forgets the battle and, given an error record, broadcasts it.
    static void resetCurrBattle(const Value& withError = {});
    // An empty token makes the player a viewer.
    static void jumpIntoBattle(std::string battle_id, std::string rt_token);

    // Every real-time message that no request waits for; those without a `battle_id` are the chat's.
    static void onServerMessage(const Value& message);
    static void handleBattleMessage(const Value& message);

    // Closes the shutters, asks for the result, with up to `max_try` more tries, and returns to the city.
    static void requestRtResults(const std::string& battle_id, const std::string& client_rt_token,
                                 int max_try, std::function<void()> onFinished = {});
    // Books the answer to "rt_query" and shows its page, or with `silently` just opens the shutters.
    static void handleRtResults(const Value& answer, bool silently = false);
    static int getKillsPerPeriod(int period_sec);
};

}  // namespace apsis

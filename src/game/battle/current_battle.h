// What is known about the battle that is being looked for, fought or watched. The city, the real-time client,
// the screen and the participants share it. Part of `MainBattle`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/value.h"

namespace apsis {

struct CurrentBattle {
    // Empty while no battle is current.
    static inline std::string current_battle_id;
    // Empty for a viewer.
    static inline std::string current_rt_token;
    // The push that created the battle. It stays until the next one.
    static inline Value current_battle_defn;
    static inline std::string current_battle_queue;
    // The player's real-time channel, which is also the id of their participant.
    static inline std::string current_channel;
    // The capsule sent to battle, as an owned item and in the catalogue; 0 for a viewer.
    static inline int current_capsule_artf_id = 0;
    static inline int current_capsule_artk_id = 0;

    // These two outlive the screen, until the next one is built.
    static inline std::string current_loosers;
    static inline Value current_players_defns = Value::list();
    // The results wait until this time of the tick clock, while the winner collects the field's items.
    static inline std::int64_t finishDelayTill_ms = 0;

    // The graphics level and the mobile flag when the screen was built.
    static inline int btui_hsGra = 4;
    static inline int btui_hsMobl = 0;
    // What bots' faces are made from; drawn once in a process.
    static inline std::array<std::string, 5> btui_botids;
    // The picture map, the game parameter "battle_effects_ui". The city sets it at the login.
    static inline Value btui_eurls;
};

}  // namespace apsis

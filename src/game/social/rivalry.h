// Watching rivals, remembering who killed whom, and the bonus for a kill. Part of `MenuChat`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis {

struct KillBonus {
    std::string artk_idd;  // never empty
    int strength = 0;
};

class Rivalry {
public:
    // Starts or stops watching a player, and tells whether they are watched now. The oldest of six is
    // dropped.
    static bool addLookup(const std::string& rwc, const std::string& user_key);
    static bool isWatched(const std::string& rwc);
    // Redraws the marks on the player's tiles, and gives the item that their head is worth, or an empty
    // text.
    static std::string checkLookup(const std::string& rwc, const std::string& user_key);
    // Raises the alarm if the presence record is that of a watched player who looks for a battle.
    static void checkSpyAlarm(const Value& record);

    // Does nothing when an argument is empty.
    static void addKillMark(const std::string& victim_rwc, const std::string& victim_key,
                            const std::string& killer_rwc, const std::string& killer_key);
    // Ask before `addKillMark`, since a mark blocks the bonus for three hours.
    static std::optional<KillBonus> getUserKillBns(const std::string& victim_key);
};

}  // namespace apsis

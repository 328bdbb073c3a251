// What the tournament's pool, dialogs and start all look up.
#pragma once

#include <string>

#include "data/game_db.h"
#include "game/city/locations.h"
#include "game/quests/game_totz.h"
#include "game/social/game_ratings.h"

namespace apsis::tournament {

// Between two announcements in the chat of entries, and of stakes.
inline constexpr int kChatGapSec = 500;

inline bool isBusy() {
    return GameRatings::corprinprogress > 0;
}

// The player's roles are unknown until the pool is read again.
inline void forgetRoles() {
    GameTotz::totz_isPlayer = GameTotz::totz_isViewer = -1;
}

// A list, or missing.
inline Value stakesOn(const std::string& entrant) {
    return GameTotz::totz_data["viewers"][entrant];
}

// The `ppic`, `user_nick` and `level` of a player, safe for a label.
Value describeEntrant(TUser& entrant);

// Tells the chat of the player's entry or stake, with the time of the start.
void announce(std::string_view text_key, const Value& params, const std::string& flags, int location);

// After a change that the player has made: shows the betting dialog with the pool as it is now.
void reopenBettingDialog();

}  // namespace apsis::tournament

// The marks on a player's tiles in the friends bar, which follow that player's presence while the tiles live.
#pragma once

#include <string>

#include "display/sprite.h"

namespace apsis {

struct RivalryMarks {
    int bounty = 0;  // the strength of the bonus for killing the player
    int camouflage_id = 0;
    int kills = 0;  // of us, unavenged
    int streak = 0;
    bool watched = false;
};

class TileMarks {
public:
    // Makes the tile one of that player's. The marks are laid around `picture`.
    static void attach(const Ref<UISprite>& tile, const Ref<UISprite>& picture, const std::string& user_key);

    // Online and busy.
    static void updatePresence(const std::string& user_key);
    static void updateRivalry(const std::string& user_key, const RivalryMarks& rivalry);
};

}  // namespace apsis

// The building site.
#pragma once

#include "display/sprite.h"

namespace apsis {

class TUser;

class BuildstRoom : public UISprite {
public:
    static constexpr int kLobbyMusic = 0;
    static constexpr int kCombatMusic = 2;
    static constexpr int kAwardsMusic = 4;

    static void openArtel(TUser* user, bool fromMap);

    static void onServerMessageBldCheck(const Value& message);
    static void toggleMusic(int mode);
    // Forgets which track was chosen last.
    static void resetMusic();
    // The diary message of the virus that sits on the player's buildings, or null.
    static Value isUserBuildingWithVirus(const TUser* user);
};

}  // namespace apsis

// The building site.
#pragma once

#include "display/sprite.h"

namespace apsis {

class TUser;

class BuildstRoom : public UISprite {
public:
    static constexpr int kLobbyMusic = 0;
    static constexpr int kCombatMusic = 2;
    static constexpr int kBuildingMusic = 3;
    static constexpr int kAwardsMusic = 4;

    static void openArtel(TUser* user, bool fromMap);

    static void onServerMessageBldCheck(const Value& message);

    // The track that was chosen last.
    static inline std::string last_bg_mp3;
    // Plays the mode's track of the current five minutes. Any other mode is the lobby's.
    static void toggleMusic(int mode);
    // Forgets which track was chosen last.
    static void resetMusic();

    // A preliminary call asks first.
    static void cureVirus(bool preliminary);
    // The diary message of the virus that sits on the player's buildings, or null.
    static Value isUserBuildingWithVirus(const TUser* user);
};

}  // namespace apsis

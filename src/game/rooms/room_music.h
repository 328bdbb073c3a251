// The background music of every main screen, which the screens ask for by mode. Part of `BuildstRoom`.
#pragma once

#include <string>

namespace apsis {

class RoomMusic {
public:
    static constexpr int kLobbyMusic = 0;
    static constexpr int kCombatMusic = 2;
    static constexpr int kBuildingMusic = 3;
    static constexpr int kAwardsMusic = 4;

    // The track that was chosen last.
    static inline std::string last_bg_mp3;
    // Plays the mode's track of the current five minutes. Any other mode is the lobby's.
    static void toggleMusic(int mode);
    // Forgets which track was chosen last.
    static void resetMusic();
};

}  // namespace apsis

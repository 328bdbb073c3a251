// The player's options (music, sound effects, graphics level, fullscreen) and what hangs on them: the music
// channels, their muting while the application is inactive, and the test for a paused host.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "audio/music_descriptor.h"

namespace apsis {

class Node;

class zunHostSpecials {
public:
    static constexpr int HSOPT_STATE_0TEMP = -1;   // Off for the moment; never stored.
    static constexpr int HSOPT_STATE_UNKNOWN = 0;  // As an argument: keep the stored state.
    static constexpr int HSOPT_STATE_0 = 1;        // Off, or the lowest graphics level.
    static constexpr int HSOPT_STATE_40 = 2;
    static constexpr int HSOPT_STATE_70 = 3;
    static constexpr int HSOPT_STATE_100 = 4;
    static constexpr std::array<double, 5> HSOPT_STATE_VOLUME_MAP{0, 0, 0.4, 0.7, 1};

    static constexpr int DEFAULT_SND_VOLUME = HSOPT_STATE_70;
    static constexpr int DEFAULT_GRAPH_SETS = HSOPT_STATE_100;
    static constexpr int DEFAULT_GRAPH_MOBL = HSOPT_STATE_40;

    // Broadcast after every toggle, with its state.
    static constexpr const char* EVENT_SOUND_TOGGLED = "EVENT_SOUND_TOGGLED";
    static constexpr const char* EVENT_FULLSCR_TOGGLED = "EVENT_FULLSCR_TOGGLED";

    static constexpr int kMusicChannels = 5;

    // Makes the music stop while the application is inactive. Called once, when the broadcasts work.
    static void initHost();

    // Each stores a state above 0 and answers the state in force, or 0 while there is no host.
    static int enableGraphS(int new_value = HSOPT_STATE_UNKNOWN);
    static int enableSfxM(int new_value = HSOPT_STATE_UNKNOWN);
    static int enableSfxE(int new_value = HSOPT_STATE_UNKNOWN);

    // A state that the volume map lacks plays at full volume.
    static double volumeOfState(int state);

    // Makes the descriptor the channel's music and applies the state. A descriptor without a `url` stops the
    // channel and the voice-over, and the channel keeps its old descriptor.
    static void soundToggle(int togtype, MusicDescriptor snd_ovl, int channel = 0);
    // Applies the state to the music that the channel already has.
    static void soundToggle(int togtype = HSOPT_STATE_UNKNOWN, std::nullopt_t = std::nullopt,
                            int channel = 0);

    // Starts the voice-over at the music's volume, unless music is off.
    static void soundVoiceover(MusicDescriptor snd_ovl);
    // Stops the voice-over.
    static void soundVoiceover();

    // The channel's live descriptor, whose `url` is a full URL, or empty before any music was set.
    static MusicDescriptor& getActiveMusic(int channel = 0);

    // 1 in fullscreen, otherwise -1.
    static int enableFsc();
    // Broadcasts nothing. A refusal is logged, leaves the window normal and gives false.
    static bool setFullscreenMode(bool fullscreen);
    // 1 enters fullscreen, -1 leaves it, 0 only broadcasts the current mode.
    static void fullscreenToggle(int togtype = 0);

    static bool is3DActive();
    static bool isHostPaused(bool withLost3dContext = true);

    // Moves copies of a picture over `stg` for a time, and scores the frame rate from 0 to 100.
    static void runPCSpeedCheck(Node& stg, double time_ms, std::string refpic, int refpic_nums,
                                std::function<void(double score)> onDone);
};

}  // namespace apsis

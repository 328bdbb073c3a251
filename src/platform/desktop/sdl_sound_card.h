// The default sound card, fed from the mixer on SDL's audio thread.
#pragma once

#include <SDL.h>

namespace apsis {

class Mixer;

class SdlSoundCard {
public:
    explicit SdlSoundCard(Mixer& mixer);
    SdlSoundCard(const SdlSoundCard&) = delete;
    SdlSoundCard& operator=(const SdlSoundCard&) = delete;
    ~SdlSoundCard();

    bool isOpen() const { return device_ != 0; }

private:
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace apsis

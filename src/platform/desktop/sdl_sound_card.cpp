#include "platform/desktop/sdl_sound_card.h"

#include "platform/desktop/mixer.h"
#include "platform/desktop/mp3_sound.h"

namespace apsis {
namespace {

// About 23 ms: short enough for a click to feel instant, long enough for a busy machine.
constexpr Uint16 kBufferFrames = 1024;

void fillBuffer(void* mixer, Uint8* buffer, int bytes) {
    const std::span samples(reinterpret_cast<float*>(buffer),
                            static_cast<std::size_t>(bytes) / sizeof(float));
    static_cast<Mixer*>(mixer)->mix(samples);
}

}  // namespace

SdlSoundCard::SdlSoundCard(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec format{};
    format.freq = kSampleRate;
    format.format = AUDIO_F32SYS;
    format.channels = kSamplesPerFrame;
    format.samples = kBufferFrames;
    format.callback = fillBuffer;
    format.userdata = &mixer;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (isOpen()) SDL_PauseAudioDevice(device_, 0);
}

SdlSoundCard::~SdlSoundCard() {
    if (isOpen()) SDL_CloseAudioDevice(device_);
}

}  // namespace apsis

// The part of `zunHostSpecials` that plays music.
#include <utility>

#include "assets/asset_names.h"
#include "audio/host_specials.h"
#include "audio/sound_manager.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"

namespace apsis {
namespace {

struct MusicChannel {
    MusicDescriptor snd_ovl;
    Ref<zunSoundManager> music = make<zunSoundManager>();
    bool tmp_restorable = false;  // Muted by a deactivation, and to resume.
};

// The music state at the deactivation; nothing while the application is active.
std::optional<int> lastSndToggleState;

// The channels are built at the first call and live until the process ends. A number outside 0 to
// 4, negative ones included, makes at() throw std::out_of_range.
MusicChannel& musicByChannel(int channel) {
    static std::array<MusicChannel, zunHostSpecials::kMusicChannels> channels;
    return channels.at(static_cast<size_t>(channel));
}

// The state that a toggle uses. Unlike the stored one, it may be "off for the moment".
int takeState(int togtype) {
    // Called even when its answer is not used, because this is what stores a state above 0. For -1
    // nothing is stored and -1 itself is returned, which stops the music but keeps the player's
    // choice.
    const int stored = zunHostSpecials::enableSfxM(togtype);
    return togtype == zunHostSpecials::HSOPT_STATE_UNKNOWN ? stored : togtype;
}

void play(MusicChannel& channel, int state) {
    MusicDescriptor& snd_ovl = channel.snd_ovl;
    snd_ovl.volume = zunHostSpecials::volumeOfState(state);
    // Must come before startBgMusic, which may replace the current music. With factor 0.5, offset
    // 2 and a position of 10 s, the new track starts at 7 s. With no current music, the seek
    // already in the descriptor stays.
    if (const Ref<zunSoundMusic>& current = channel.music->bgsound(); current && snd_ovl.relativeSeek) {
        snd_ovl.seek = snd_ovl.relativeSeek->factor * current->channelTime() + snd_ovl.relativeSeek->offset;
    }
    // The full beat URL goes into a copy, so the channel's descriptor keeps the one it was given,
    // and a later toggle resolves that one again.
    MusicDescriptor resolved = snd_ovl;
    if (!resolved.beat_url.empty()) resolved.beat_url = AssetNames::getFullUrl(resolved.beat_url);
    channel.music->startBgMusic(resolved);
}

void applyState(MusicChannel& channel, int state, bool has_track) {
    if (has_track && state > zunHostSpecials::HSOPT_STATE_0) {
        play(channel, state);
    } else {
        // This also empties lastMusicUrl, but the descriptor stays in the channel, so a later
        // toggle can start the track again.
        channel.music->stopBgMusic(true);
        zunSoundManager::stopBgVoiceover();
    }
    zunMixins::GLOBAL_BROADCAST(zunHostSpecials::EVENT_SOUND_TOGGLED, state);
}

void muteChannels() {
    // A second deactivation would find the muted channels without a URL and clear the flags that
    // resumeChannels needs.
    if (lastSndToggleState) return;
    lastSndToggleState = zunHostSpecials::enableSfxM();
    for (int number = 0; number < zunHostSpecials::kMusicChannels; ++number) {
        MusicChannel& channel = musicByChannel(number);
        // Noted before the toggle, which clears the URL. A channel that was already silent is not
        // started on activation.
        channel.tmp_restorable = !channel.music->lastMusicUrl().empty();
        if (channel.tmp_restorable) {
            zunHostSpecials::soundToggle(zunHostSpecials::HSOPT_STATE_0TEMP, std::nullopt, number);
        }
    }
}

void resumeChannels() {
    if (!lastSndToggleState) return;
    // Cleared before the channels resume, so a repeated activation does nothing.
    const int state = *std::exchange(lastSndToggleState, std::nullopt);
    for (int number = 0; number < zunHostSpecials::kMusicChannels; ++number) {
        if (std::exchange(musicByChannel(number).tmp_restorable, false)) {
            zunHostSpecials::soundToggle(state, std::nullopt, number);
        }
    }
}

void onApplicationEvent(std::string_view event, const Value& /*data*/) {
    if (!zunMixins::HOST || zunConfigs::IS_DEBUG) return;
    event == IConstants::EVNT_APP_DEACTIVATE ? muteChannels() : resumeChannels();
}

}  // namespace

void zunHostSpecials::initHost() {
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_APP_ACTIVATE, onApplicationEvent);
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_APP_DEACTIVATE, onApplicationEvent);
}

void zunHostSpecials::soundToggle(int togtype, MusicDescriptor snd_ovl, int channel) {
    const int state = takeState(togtype);
    MusicChannel& record = musicByChannel(channel);
    // zunSoundManager compares tracks by URL, so the full form is kept in the channel and the same
    // track is recognised at the next toggle.
    if (!snd_ovl.url.empty()) snd_ovl.url = AssetNames::getFullUrl(snd_ovl.url);
    const bool has_track = !snd_ovl.url.empty();
    if (has_track) record.snd_ovl = std::move(snd_ovl);
    applyState(record, state, has_track);
}

void zunHostSpecials::soundToggle(int togtype, std::nullopt_t, int channel) {
    MusicChannel& record = musicByChannel(channel);
    applyState(record, takeState(togtype), !record.snd_ovl.url.empty());
}

void zunHostSpecials::soundVoiceover(MusicDescriptor snd_ovl) {
    const int state = enableSfxM();
    if (snd_ovl.url.empty() || state <= HSOPT_STATE_0) return;
    snd_ovl.url = AssetNames::getFullUrl(snd_ovl.url);
    snd_ovl.volume = volumeOfState(state);
    zunSoundManager::startBgVoiceover(snd_ovl);
}

void zunHostSpecials::soundVoiceover() {
    zunSoundManager::stopBgVoiceover();
}

MusicDescriptor& zunHostSpecials::getActiveMusic(int channel) {
    return musicByChannel(channel).snd_ovl;
}

}  // namespace apsis

/*
 * Plays one embedded or streamed sound with volume, fades, pause and loop. state_ holds what
 * outlasts a playback, such as the sound, the volume and the position to resume at. playback_
 * exists from play until a pause, stop or end, and gets its channel only once the sound is there.
 * Thus play may come before the download has finished, and the download's callback then opens the
 * channel. A sound that has ended is inactive and needs restart or a new load before play works
 * again.
 */
#include "audio/sound_music.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_source.h"
#include "core/functor.h"
#include "platform/platform.h"

namespace apsis {
namespace {

constexpr int kLoopPlays = 9999;
constexpr double kFadeTickMs = 100;
constexpr double kNoChannelTime = -0.0001;

}  // namespace

void zunSoundMusic::reset(bool looped) {
    // Stops while the old state still stands. The next line then sets all but the two given fields
    // back to their defaults, the volume included, so a caller sets the volume after loading.
    stop();
    state_ = {.active = true, .looped = looped};
    // Outdates a download still under way, so its callback returns without touching the new sound.
    ++loads_;
}

zunSoundMusic& zunSoundMusic::loadEmbedded(const EmbeddedAsset& sound, bool looped) {
    reset(looped);
    state_.sound = embeddedSound(sound);
    return *this;
}

zunSoundMusic& zunSoundMusic::loadStream(std::string url, bool looped, OnSoundError onError) {
    reset(looped);
    state_.url = std::move(url);
    // The download keeps the sound alive, since nobody has to hold an effect for it to be heard.
    downloadSound(state_.url, [self = Ref<zunSoundMusic>(this), load = loads_,
                               onError = std::move(onError)](const SoundDownload& sound) {
        if (load != self->loads_) return;
        if (!sound) {
            if (onError) onError(sound.error());
            return;
        }
        self->state_.sound = *sound;
        if (self->playback_) self->startChannel();
    });
    return *this;
}

void zunSoundMusic::play() {
    // kPausedIdle marks a pause made while nothing played; play has no effect until a stop, a load
    // or a start position replaces the mark.
    if (state_.position_ms == kPausedIdle || !state_.active) return;
    // At position 0 a running playback simply goes on; a position above 0 is a seek or a resume
    // and replaces it.
    const bool starts = !playback_ || state_.position_ms > 0;
    if (starts) {
        dropPlayback();
        playback_ = Playback{.start_ms = state_.position_ms};
    }
    state_.position_ms = 0;
    // Before the channel starts, so that not a sample of a fade-in is heard at full volume.
    updateFade();
    // updateFade may just have finished a fade-out and dropped the playback, so it is tested
    // again.
    if (starts && playback_ && state_.sound) startChannel();
}

void zunSoundMusic::startChannel() {
    playback_->channel = platform().audio().play(
        state_.sound, {.on_complete = whileAlive(this, [](zunSoundMusic& music) { music.end(); }),
                       .plays = state_.looped ? kLoopPlays : 1,
                       .start_ms = wrappedIntoLoop(playback_->start_ms),
                       .volume = channelVolume()});
    // Without a channel no completion would ever be reported, so the playback ends here.
    if (!playback_->channel) end();
}

void zunSoundMusic::pause() {
    // Read before dropPlayback discards the position. A looped 60 s sound at 130 s is kept as 10
    // s.
    state_.position_ms = playback_ ? wrappedIntoLoop(positionMs()) : kPausedIdle;
    dropPlayback();
}

void zunSoundMusic::stop() {
    state_.position_ms = 0;
    // Without a playback the sound stays active, so stopping a freshly loaded one does not prevent
    // its play.
    if (playback_) end();
}

void zunSoundMusic::restart() {
    stop();
    // Comes after the stop, because ending a playback clears the flag and play would refuse.
    state_.active = true;
    play();
}

void zunSoundMusic::finalize(bool /*includeAllChilds*/) {
    if (state_.active) stop();
}

void zunSoundMusic::dropPlayback() {
    if (playback_ && playback_->channel) playback_->channel->stop();
    playback_.reset();
}

void zunSoundMusic::end() {
    dropPlayback();
    state_.active = false;
}

double zunSoundMusic::positionMs() const {
    return playback_->channel ? playback_->channel->positionMs() : playback_->start_ms;
}

double zunSoundMusic::wrappedIntoLoop(double position_ms) const {
    // A sound that is not loaded counts as length 0, which the test below keeps out of fmod, where
    // it would give NaN.
    const double length_ms = state_.sound ? state_.sound->lengthMs() : 0;
    return state_.looped && length_ms > 0 ? std::fmod(position_ms, length_ms) : position_ms;
}

double zunSoundMusic::channelTime() const {
    return playback_ ? positionMs() / 1000 : kNoChannelTime;
}

std::string zunSoundMusic::name() const {
    return state_.sound ? state_.sound->tags().song_name : "";
}

std::string zunSoundMusic::artist() const {
    return state_.sound ? state_.sound->tags().artist : "";
}

void zunSoundMusic::setVolume(double volume) {
    // NaN fails the comparison and becomes 0, as negative values do.
    state_.volume = volume > 0 ? std::min(volume, 1.0) : 0;
    applyVolume();
}

double zunSoundMusic::channelVolume() const {
    return get_global_mute ? 0 : get_global_volume * state_.volume * state_.fade_factor;
}

void zunSoundMusic::applyVolume() {
    if (playback_ && playback_->channel) playback_->channel->setVolume(channelVolume());
}

void zunSoundMusic::playFadeIn(double fade_length, double start_position_sec) {
    state_.fade_out = {};
    state_.fade_in = {fade_length, fade_length};
    if (start_position_sec >= 0) state_.position_ms = start_position_sec * 1000;
    play();
    repeatFadeUpdate();
}

void zunSoundMusic::playFadeOut(double fade_length, bool pause_instead) {
    state_.fade_in = {};
    state_.fade_out = {fade_length, fade_length};
    state_.pause_after_fade = pause_instead;
    repeatFadeUpdate();
}

void zunSoundMusic::repeatFadeUpdate() {
    // The timer's reference is what lets a replaced track finish its fade.
    zunFunctor::pingCall_tf("soundFade", kFadeTickMs,
                            [self = Ref<zunSoundMusic>(this)] { return self->updateFade(); });
}

bool zunSoundMusic::updateFade() {
    if (!state_.active) return true;
    // Gives the share of the fade still ahead: 0.1 left of 0.3 is one third, which a fade-out uses
    // as it is and a fade-in turns into two thirds. A last step past zero is held at 0.
    const auto step = [](Fade& fade) {
        fade.left -= fade_step;
        return std::max(0.0, fade.left / fade.total);
    };
    if (state_.fade_out.left > 0) {
        state_.fade_factor = step(state_.fade_out);
        if (state_.fade_out.left <= 0) state_.pause_after_fade ? pause() : stop();
    } else {
        // A fade-in of length 0 skips the step and its division, and the volume is full at once.
        state_.fade_factor = state_.fade_in.left > 0 ? 1 - step(state_.fade_in) : 1;
    }
    applyVolume();
    return state_.fade_out.left <= 0 && state_.fade_in.left <= 0;
}

}  // namespace apsis

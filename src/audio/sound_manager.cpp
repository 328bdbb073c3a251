/*
 * Keeps one current track for each manager and one voice-over for all, and swaps them by URL. When
 * another track starts, the old one is released to fade out by itself while a new zunSoundMusic
 * fades in. A track of the external service has no zunSoundMusic; last_music_url_ alone tells that
 * it is on. For a track with a beat URL, a repeated callback follows the play position and
 * broadcasts the beats.
 */
#include "audio/sound_manager.h"

#include <utility>

#include "core/configs.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "core/settings.h"

namespace apsis {
namespace {

constexpr double kStopFadeLength = 1;
constexpr const char* kExternalPlayerType = "soundcloud";

Ref<zunSoundMusic> bgvoiceover;

bool isExternal(const std::string& url) {
    const std::string& domain = settings().external_music_domain;
    return !domain.empty() && url.find(domain) != std::string::npos;
}

void tellExternalPlayer(const Value& request) {
    if (zunMixins::HOST) zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_EXTERNALPLAYER, request);
}

// Empties the slot, with a fade, when it holds another track than `url`.
void fadeOutOther(Ref<zunSoundMusic>& slot, const std::string& url) {
    if (!slot || slot->sound_url() == url) return;
    // The slot is free at once; the fade's timer holds its own reference to the old track.
    std::exchange(slot, nullptr)->playFadeOut(zunSoundManager::soundFadeSec);
}

}  // namespace

void zunSoundManager::startBgMusic(const MusicDescriptor& snd_ovl) {
    const std::string& url = snd_ovl.url;
    // Must run before last_music_url_ changes: stopBgMusic reads the old URL to see that the
    // external player has to be told, and then clears it.
    if (isExternal(last_music_url_) && last_music_url_ != url) stopBgMusic(false);
    last_music_url_ = url;
    fadeOutOther(bgsound_, url);
    if (isExternal(url)) {
        tellExternalPlayer(
            Value::record({{"url", url}, {"type", kExternalPlayerType}, {"track", snd_ovl.track}}));
        return;
    }
    if (!bgsound_) {
        bgsound_ = make<zunSoundMusic>();
        bgsound_->loadStream(url, true, snd_ovl.onError);
        if (!snd_ovl.beat_url.empty() && !zunConfigs::IS_MOBILE) trackBeats(snd_ovl);
    }
    bgsound_->setVolume(snd_ovl.volume);
    // A track that is already playing keeps its position, so the seek counts only at a start.
    if (!bgsound_->playing()) bgsound_->playFadeIn(soundFadeSec, snd_ovl.seek);
}

void zunSoundManager::stopBgMusic(bool usingFade) {
    if (const Ref<zunSoundMusic> music = std::exchange(bgsound_, nullptr)) {
        usingFade ? music->playFadeOut(kStopFadeLength) : music->stop();
    }
    // Takes the URL out while testing it, so a second stop sends no further request.
    if (isExternal(std::exchange(last_music_url_, {}))) {
        tellExternalPlayer(Value::record({{"url", ""}, {"type", kExternalPlayerType}}));
    }
}

void zunSoundManager::startBgVoiceover(const MusicDescriptor& snd_ovl) {
    fadeOutOther(bgvoiceover, snd_ovl.url);
    if (!bgvoiceover) {
        bgvoiceover = make<zunSoundMusic>();
        bgvoiceover->loadStream(snd_ovl.url).setVolume(snd_ovl.volume);
    }
    if (!bgvoiceover->playing()) bgvoiceover->playFadeIn(0);
}

void zunSoundManager::stopBgVoiceover() {
    if (bgvoiceover) std::exchange(bgvoiceover, nullptr)->stop();
}

void zunSoundManager::trackBeats(const MusicDescriptor& snd_ovl) {
    // The copied number identifies this tracker. If the track stops and starts again before the
    // tracker's next step, the URL still matches, but 1 no longer equals 2 and the old tracker
    // ends. The reference keeps the manager alive meanwhile.
    const auto startTracker = [channel = Ref<zunSoundManager>(this), tracker = ++beat_trackers_,
                               snd_ovl](std::shared_ptr<const Onsets> onsets) {
        if (onsets->empty()) return;
        // The cursor lives inside the callback, which is mutable so that the cursor's place lasts
        // from step to step.
        zunFunctor::pingCall_tf("makeBeats", 1, [=, context = BeatCursor()]() mutable {
            return tracker != channel->beat_trackers_ ||
                   channel->makeBeatsWhile(snd_ovl.url, *onsets, context, snd_ovl.beat_prediction_sec);
        });
    };
    loadOnsets(snd_ovl.beat_url, startTracker);
}

bool zunSoundManager::makeBeatsWhile(const std::string& music_url, const Onsets& onsets, BeatCursor& context,
                                     double prediction_sec) const {
    if (!bgsound_ || bgsound_->sound_url() != music_url) return true;
    // Looks ahead: with a prediction of 0.3 s and the music at 9.8 s, the cursor is asked about
    // 10.1 s, so an onset at 10 s with another after it is announced now.
    if (context.advanceTo(bgsound_->channelTime() + prediction_sec, onsets)) {
        zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_MUSIC_BEAT);
    }
    return false;
}

}  // namespace apsis

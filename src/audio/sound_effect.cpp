/*
 * Plays short effects in two ways: embedded sounds go straight to the platform's audio, streamed
 * ones through zunSoundMusic players. soundPlay and soundPlayUrl first ask the effects option and
 * give up when it is off. The last play time of an id and the players of a URL are kept for the
 * whole process.
 */
#include "audio/sound_effect.h"

#include <cstdint>
#include <map>
#include <vector>

#include "assets/asset_names.h"
#include "assets/asset_packs.h"
#include "audio/host_specials.h"
#include "audio/sound_source.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "platform/platform.h"

namespace apsis {
namespace {

struct Pool {
    std::vector<Ref<zunSoundMusic>> instances;
    size_t last_used = 0;
};

std::map<std::string, std::int64_t, std::less<>> lastSoundTimestampMsByID;
std::map<std::string, Pool> pools_by_url;

// Notes the play when it is accepted.
bool passesGap(std::string_view id, double min_pause_ms) {
    const std::int64_t now = zunTimeUtil::getTimestampMs();
    const auto [last, is_first] = lastSoundTimestampMsByID.try_emplace(std::string(id), now);
    // A wall clock that was set back must not silence the effect until it catches up.
    const auto elapsed = static_cast<double>(now - last->second);
    // The first play of an id passes although its elapsed time is 0. With a gap of 10 ms and a
    // last play at 1000, a play at 1006 is refused and leaves 1000 in place, so one at 1010 is
    // accepted.
    if (!is_first && elapsed >= 0 && elapsed < min_pause_ms) return false;
    last->second = now;
    return true;
}

Ref<zunSoundMusic> newStream(const std::string& url, const OnSoundError& onError) {
    auto stream = make<zunSoundMusic>();
    stream->loadStream(AssetNames::getFullUrl(url), false, onError);
    return stream;
}

// Null when the turn falls beyond a pool that was made smaller.
Ref<zunSoundMusic> nextOfPool(const std::string& url, size_t size, const OnSoundError& onError) {
    Pool& pool = pools_by_url[url];
    // The call that fills the pool fixes the number of players and their onError; later calls only
    // choose the turn.
    if (pool.instances.empty()) {
        while (pool.instances.size() < size) pool.instances.push_back(newStream(url, onError));
    }
    // Steps before it picks, so three players are used in the order 1, 2, 0. The size must be
    // above 0 for the division; soundPlayUrl sees to that.
    pool.last_used = (pool.last_used + 1) % size;
    return pool.last_used < pool.instances.size() ? pool.instances[pool.last_used] : nullptr;
}

}  // namespace

void zunSoundEffect::soundPlay(std::string_view id, double min_pause_ms, SoundPlayOptions ovl) {
    if (id.empty()) return;
    int state = zunHostSpecials::enableSfxE();
    if (ovl.important && state == zunHostSpecials::HSOPT_STATE_0TEMP) state = zunHostSpecials::HSOPT_STATE_40;
    // The gap is tested last, because passesGap records the time: a sound dropped by the option
    // must not hold back the next one.
    if (state <= zunHostSpecials::HSOPT_STATE_0 || !passesGap(id, min_pause_ms)) return;

    if (const EmbeddedAsset* sound = AssetPacks::assetClass(id)) {
        play(*sound, zunHostSpecials::volumeOfState(state));
    } else {
        zunMixins::WARN("zunSoundEffect: no sound named '" + std::string(id) + "'");
    }
}

void zunSoundEffect::play(const EmbeddedAsset& sound, double vol, double pan) {
    if (const std::shared_ptr<Sound> data = embeddedSound(sound)) {
        platform().audio().play(data, {.pan = pan, .volume = vol * soundVolume * volume});
    }
}

Ref<zunSoundMusic> zunSoundEffect::soundPlayUrl(const std::string& sfx_url, int use_cachedInsts,
                                                OnSoundError onError) {
    const int state = zunHostSpecials::enableSfxE();
    if (sfx_url.empty() || state <= zunHostSpecials::HSOPT_STATE_0) return nullptr;

    Ref<zunSoundMusic> effect;
    if (use_cachedInsts > 0) effect = nextOfPool(sfx_url, static_cast<size_t>(use_cachedInsts), onError);
    if (!effect) effect = newStream(sfx_url, onError);
    // Set before the restart, so that the channel opens at this volume.
    effect->setVolume(zunHostSpecials::volumeOfState(state));
    // Cuts a playback still running in a pooled player. When the sound has not arrived yet, the
    // play is remembered and heard once the download is in.
    effect->restart();
    return effect;
}

}  // namespace apsis

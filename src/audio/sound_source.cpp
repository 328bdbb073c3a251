/*
 * Turns embedded files and downloads into sounds. Embedded ones are loaded once per file name and
 * kept, failures included. Downloads are not kept here, but callers who ask for a URL already on
 * its way join one list, which its single response answers in the order they asked.
 */
#include "audio/sound_source.h"

#include <map>
#include <vector>

#include "assets/asset_request.h"
#include "assets/embedded_asset.h"
#include "core/mixins.h"
#include "platform/platform.h"

namespace apsis {
namespace {

std::map<std::string, std::shared_ptr<Sound>> sounds_by_file;
std::map<std::string, std::vector<std::function<void(const SoundDownload&)>>> listeners_by_url;

}  // namespace

std::shared_ptr<Sound> embeddedSound(const EmbeddedAsset& asset) {
    const auto [entry, is_new] = sounds_by_file.try_emplace(asset.file());
    if (is_new) {
        if (const auto sound = platform().audio().load(asset.bytes())) {
            entry->second = *sound;
        } else {
            zunMixins::WARN("zunSoundEffect: unusable sound " + asset.file() + ": " + sound.error());
        }
    }
    return entry->second;
}

void downloadSound(const std::string& url, std::function<void(const SoundDownload&)> on_done) {
    auto& listeners = listeners_by_url[url];
    listeners.push_back(std::move(on_done));
    if (listeners.size() > 1) return;

    requestAsset(url, [url](HttpResponse response) {
        const SoundDownload sound =
            response.ok() ? platform().audio().load(std::move(response.body)) : Failure{response.describe()};
        if (!sound) zunMixins::WARN("zunSoundMusic: failed to load " + url + ": " + sound.error());
        // Taken out of the map before any listener runs, so one that asks for the same URL again
        // starts a new download instead of growing the list being walked.
        const auto waiting = listeners_by_url.extract(url);
        for (const auto& listener : waiting.mapped()) listener(sound);
    });
}

}  // namespace apsis

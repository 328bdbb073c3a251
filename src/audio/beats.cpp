/*
 * Fetches onset lists, caches them by URL and tells when a play position enters a later interval
 * between onsets. loadOnsets parses the JSON through readOnsets and stores only a usable list, so
 * a URL that failed is requested again at the next call.
 */
#include "audio/beats.h"

#include <map>
#include <utility>

#include "assets/asset_request.h"
#include "base/json.h"
#include "core/mixins.h"

namespace apsis {
namespace {

std::map<std::string, std::shared_ptr<const Onsets>> onsets_by_url;

void warnBeatFailure(const std::string& reason) {
    zunMixins::WARN("zunSoundManager: BEAT fail:" + reason);
}

std::shared_ptr<const Onsets> readOnsets(const Value& file) {
    if (file["error"].truthy()) {
        warnBeatFailure(file["error"].toText());
        return nullptr;
    }
    const Value data = file["unknown"][0]["data"];
    if (!data.isList()) {
        warnBeatFailure(" empty data");
        return nullptr;
    }
    auto onsets = std::make_shared<Onsets>();
    for (const Value& onset : data.items()) onsets->push_back(onset["time"]["value"].toNumber());
    return onsets;
}

}  // namespace

void loadOnsets(const std::string& url, std::function<void(std::shared_ptr<const Onsets>)> onLoaded) {
    // A cached list is answered before this call returns, a downloaded one from the request's
    // callback.
    if (const auto cached = onsets_by_url.find(url); cached != onsets_by_url.end()) {
        onLoaded(cached->second);
        return;
    }
    requestAsset(url, [url, onLoaded = std::move(onLoaded)](const HttpResponse& response) {
        if (!response.ok()) return warnBeatFailure(response.describe());
        const std::optional<Value> file = tryParseJson(response.body);
        if (!file) return warnBeatFailure("not JSON: " + url);
        if (const auto onsets = readOnsets(*file)) onLoaded(onsets_by_url[url] = onsets);
    });
}

bool BeatCursor::advanceTo(double time, const Onsets& onsets) {
    if (!previous_time_ || *previous_time_ > time) interval_ = 0;
    previous_time_ = time;
    // Goes on from the last interval found. With onsets 1, 2, 3, time 1.5 finds interval 0 and
    // gives false, 2.5 finds 1 and gives true, and 2.6 finds 1 again and gives false. From the
    // last onset on, no interval is found.
    for (size_t i = interval_; i + 1 < onsets.size() && onsets[i] < time; ++i) {
        if (time < onsets[i + 1]) return std::exchange(interval_, i) != i;
    }
    return false;
}

}  // namespace apsis

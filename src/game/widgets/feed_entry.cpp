// The feeds of short texts that the server serves, such as tips, of which the game shows one at a time.

#include "base/random.h"
#include "base/text.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/widgets/game_wiki.h"
#include "net/url_poster.h"

namespace apsis {
namespace {

constexpr const char* kFeedSeparator = "!###!";
constexpr int kLongestFeedEntry = 999;

// Gives nothing for an empty entry or one over the limit. The length is taken before the cleanup,
// so the markup and spaces that the cleanup removes count too: 999 passes and 1000 does not.
std::optional<std::string> randomEntry(const std::string& feed) {
    const std::vector<std::string> entries = split(feed, kFeedSeparator);
    std::string entry = sharedRandom().pick(entries);
    if (entry.empty() || length16(entry) > kLongestFeedEntry) return std::nullopt;
    // The pairs run in this order, each on the result of the one before. Carriage returns and
    // break tags go first, so that newlines left side by side can merge at the end. The two passes
    // over double spaces take a run of four down to two and then to one.
    constexpr std::pair<const char*, const char*> kCleanups[] = {
        {"\r", ""}, {"<br />", "\n"}, {"  ", " "}, {"  ", " "}, {"\n\n", "\n"}};
    for (const auto& [from, to] : kCleanups) entry = replaceAll(entry, from, to);
    return entry;
}

}  // namespace

void GameWiki::loadRssItem(const std::string& feed_id,
                           std::function<void(std::optional<std::string>)> onDone) {
    const std::string api = GameDBv3::getUserGameParamS(nullptr, "server_rssapi_url");
    if (api.empty()) return onDone(std::nullopt);
    const std::string url = api + "?method=load_url&pres=" + feed_id;
    zunMixins::LOG("loadRssItem " + url);
    // One handler serves both outcomes, so `onDone` hears of a failed request too.
    const auto answer = [onDone](const HttpResponse& response) {
        zunMixins::LOG("loadRssItem result " + response.body);
        onDone(response.ok() ? randomEntry(response.body) : std::nullopt);
    };
    UrlPoster::postUrl_CB1(url, {}, {.onError = answer, .onOk = answer, .usePost = true});
}

}  // namespace apsis

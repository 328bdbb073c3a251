// The way of a talk from its file to the screen. It shows only when all its pictures are there, and those of
// the talk before it are unloaded unless it shares them.
#include <fmt/format.h>

#include <algorithm>

#include "assets/asset_man.h"
#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/quests/game_quests.h"
#include "game/social/u_friends.h"
#include "game/story/comix_toc.h"
#include "game/story/story_errors.h"
#include "session/core.h"
#include "session/spinner.h"

namespace apsis {
namespace {

// showScreenplayWithPreload may run up to three times for one talk: a pass that finds no JSON
// starts loading it, a pass that lacks pictures loads those, and each batch ends by repeating the
// call with the same Request, until a pass reaches show. The preload mode in core_state decides
// which stages run. The two lists below record who owns the loaded pictures: claimPictures fills
// the first before a talk shows, releasePictures moves it to the second when the talk closes, and
// unloadPrevious empties that one.
constexpr double kBusyLoaderRetryMs = 100;
constexpr double kSettleMs = 1000;
constexpr double kLeastShutterMs = 1000;
constexpr double kUnloadDelayMs = 3000;

using Urls = std::vector<std::string>;

Urls preloadedResources2clean;     // Of the talk that is being prepared or played.
Urls preloadedResources2preclean;  // Of the one before it, and still loaded.

// Holds the arguments of one call by value, so that callbacks can repeat it long after the call
// has returned.
struct Request {
    std::string id;
    Value core_state;
    OnTalkClosed onOk;
    PreloadOverloads overloads;

    int mode() const { return core_state[ComixTOC::kPreloadModeKey].toInt(); }
    void repeat() const { ComixTOC::showScreenplayWithPreload(id, core_state, onOk, overloads); }
    void log(std::string_view what, const Value& detail) const {
        zunMixins::WARN(fmt::format("showScreenplayWithPreload: {}", what), Value::list({id, detail}));
    }
};

void unloadPrevious(std::string_view occasion) {
    zunMixins::WARN(fmt::format("showScreenplayWithPreload: {}-cleanup {} resources", occasion,
                                preloadedResources2preclean.size()));
    // The exchange empties the list in the same step, so a delayed cleanup that comes after
    // another one finds nothing left to unload twice.
    zunAssetMan::unloadPreloaded(std::exchange(preloadedResources2preclean, {}));
}

// The delay gives a chained talk the time to claim what it shares.
void releasePictures() {
    if (preloadedResources2clean.empty()) return unloadPrevious("fastpost");
    // Nothing is lost by this overwrite: the current list is filled only in claimPictures, which
    // ends by emptying the previous one, so at most one of the two holds anything here.
    preloadedResources2preclean = std::exchange(preloadedResources2clean, {});
    zunFunctor::delayCall(kUnloadDelayMs, [] { unloadPrevious("post"); });
}

// With {a, b} left from the last talk and {b, c} wanted now, b leaves the old list, the current
// one becomes {b, c}, and only a is unloaded. The unloading must follow the loop, or shared
// pictures would go too.
void claimPictures(const Urls& urls) {
    for (const std::string& url : urls) {
        std::erase(preloadedResources2preclean, url);
        // Erasing before adding keeps an address single when a talk claims its pictures again.
        std::erase(preloadedResources2clean, url);
        preloadedResources2clean.push_back(url);
    }
    unloadPrevious("pre");
}

bool isLoaded(const std::string& url) {
    return zunAssetMan::preloadState(zunAssetMan::getFullUrl(url)) == zunAssetMan::ASSET_STATE_LOADED;
}

// True for addresses with one of the two built-in protocols, and for bare names that already have
// a texture. Such pictures stay out of both lists, so they are neither preloaded nor unloaded
// here.
bool shipsWithTheGame(const std::string& url) {
    const AssetSettings& assets = zunConfigs::MODULES.zunAssetMan;
    return contains(url, assets.protocol_generator) || contains(url, assets.protocol_res) ||
           (!contains(url, "/") && zunAssetMan::assetTexture(url));
}

// There is one batch at a time, so this one may have to wait for its turn.
void runBatch(const Urls& urls, const std::function<void()>& onOk,
              const std::function<void(double)>& onProgress) {
    if (!zunAssetMan::preloadPrepare(onOk, onProgress)) {
        // The retry captures copies, because the referenced arguments may be gone when the timer
        // fires.
        zunFunctor::delayCall(kBusyLoaderRetryMs, [=] { runBatch(urls, onOk, onProgress); });
        return;
    }
    for (const std::string& url : urls) zunAssetMan::preloadEnqAsset(url);
    zunAssetMan::preloadStart();
}

void preload(const Request& request, const Urls& urls, std::function<void()> onOk,
             const std::function<void(double)>& onProgress = {}) {
    // Counts from the request on, so a batch still waiting for its turn is included. It drops
    // before onOk runs, which may itself start the next preload.
    ++ComixTOC::isInPreloading;
    const auto finish = [onOk = std::move(onOk)] {
        --ComixTOC::isInPreloading;
        onOk();
    };
    runBatch(urls, finish, onProgress);
    if (request.mode() >= ComixTOC::kPreloadBehindShutters) {
        const std::optional<TalkStatus>& status = request.overloads.chap_toc;
        if (status) {
            GameQuests::showScreenplayStvorky(status->chapter_id, status->screenplay_name);
        } else {
            GameQuests::showScreenplayStvorky({}, {});
        }
    }
    // Hiding the spinner is left to onOk; a new caller of preload has to do it as well.
    showBusySpinner();
}

void reportBadFile(const std::string& url) {
    reportChapterError("Error parsing JSON: " + url, url);
}

void preloadFile(const Request& request, const std::string& path, const std::string& url) {
    request.log("json preloading started", url);
    preload(request, {path}, [request, path, url] {
        request.log("json preloading finished", url);
        hideBusySpinner();
        // Repeating without this check would never end for a broken file, since each pass would
        // find no JSON and load it again.
        if (!zunAssetMan::assetJson(url).isNil()) return request.repeat();
        zunAssetMan::unloadAsset(path);
        reportBadFile(url);
    });
}

// False when there is nothing to wait for.
bool preloadPictures(const Request& request, const Value& phrases, const Value& index) {
    Urls urls;
    for (const std::string& url :
         GameComix_v2::ShowScreenplay(phrases, index, {.page_id = request.id}, true).asset_list) {
        if (!shipsWithTheGame(url) && std::find(urls.begin(), urls.end(), url) == urls.end())
            urls.push_back(url);
    }
    if (urls.empty()) return false;
    // Claimed before the check for loaded pictures, so that those left from the previous talk
    // change owner even when no batch is needed.
    claimPictures(urls);
    if (std::all_of(urls.begin(), urls.end(), isLoaded)) return false;

    request.log("art preloading started", urls.size());
    const auto onOk = [request, count = urls.size()] {
        request.log("art preloading finished", count);
        zunFunctor::delayCall(kSettleMs, [request] {
            hideBusySpinner();
            // Without the mode the repeated call skips this stage. Were it kept, a picture that
            // failed to load would start a new batch on every pass.
            request.core_state.erase(ComixTOC::kPreloadModeKey);
            request.repeat();
        });
    };
    preload(request, urls, onOk, [](double share) {
        GameAnims::showAnimatedPreloader2(1, fmt::format("{}%", toInt(100 * share)));
    });
    return true;
}

void show(const Request& request, const Value& phrases, const Value& index) {
    TUser* player = Core::getCurrentUser();
    const auto onOk = [finish = request.onOk](bool ok, const Value& chap_state, const Value& user_state) {
        // The caller's result is passed through, or 0 when it gave no handler.
        const int result = finish ? finish(ok, chap_state, user_state) : 0;
        releasePictures();
        return result;
    };
    GameComix_v2::ShowScreenplay(
        phrases, index,
        {.corestate = request.core_state,
         .onOk = onOk,
         .screenplay_id = request.id,
         .settings = Value::record({{"bg_url", request.overloads.bg_url},
                                    {"gender", player->gender},
                                    {"player", UFriends::getRefpp4UserImg(player, UFriends::kNoBadges, 1)},
                                    {"player_war_nick", UFriends::getUserWarNick(player)},
                                    {"uistate", Constants::UISTATE_USERINFO}}),
         .storystate = ComixTOC::storylineTalksVars({request.id}),
         .userstate = ComixTOC::storylineUserVars()});

    if (!Shutters::isStvorkiActive()) return;
    // Shutters closed 400 ms ago wait another full 1000 ms and open after 1.4 s; those closed 1500
    // ms ago get a delay of 0.
    const bool have_just_closed =
        zunTimeUtil::getTickMs() - Shutters::stvory_close_ts < toInt64(kLeastShutterMs);
    zunFunctor::delayCall(have_just_closed ? kLeastShutterMs : 0, [] { Shutters::openShutters(); });
}

}  // namespace

// The "file" of the talk's meta wins over its screenplay id. An unknown talk gives an empty
// string, which the caller reports as an error.
std::string ComixTOC::calcScreenplayUrl(std::string_view id) {
    const std::optional<TalkStatus> status = getStorylineTalkState(id);
    if (!status) return {};
    const std::string file = status->talk_meta["file"].textOr();
    const std::string url = StoryIndex::storyFileUrl((file.empty() ? status->screenplay_id : file) + ".json");
    zunMixins::WARN(fmt::format("calcScreenplayUrl {}", id), url);
    return url;
}

// Returns 1 only when this very call shows the talk. 0 means either an error or a preload that
// will repeat the call later.
int ComixTOC::showScreenplayWithPreload(const std::string& id, const Value& core_state, OnTalkClosed onOk,
                                        const PreloadOverloads& overloads) {
    zunMixins::WARN("showScreenplayWithPreload", id);
    const Request request = {id, core_state, std::move(onOk), overloads};
    const std::string path = calcScreenplayUrl(id);
    if (path.empty()) {
        reportBadFile(id);
        return 0;
    }

    const std::string url = zunAssetMan::getFullUrl(path);
    const Value phrases = zunAssetMan::assetJson(url);
    if (request.mode() > 0 && phrases.isNil()) {
        preloadFile(request, path, url);
        return 0;
    }
    if (phrases.items().empty()) {
        reportBadFile(url);
        return 0;
    }

    const Value index = StoryIndex::getStorylineAssetmap();
    // A negative mode takes this stage too, though the file above is fetched only for a positive
    // one.
    if (request.mode() != 0 && preloadPictures(request, phrases, index)) return 0;
    show(request, phrases, index);
    return 1;
}

}  // namespace apsis

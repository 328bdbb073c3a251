/*
 * Prepares the builds that run outside a web page. The stage step records the stage's size and the
 * platform, and ties the window's events to the pause counter, its broadcasts and the full-screen
 * mode. The invocation step keeps the command line and installs two hooks: one sets a request's
 * time limit and caching, the other swaps a remote address for an installed copy. The JSON helpers
 * log a parse or write failure instead of passing it on.
 */
#include "app/startup/bootstrap_exe.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "display/stage_2d_util.h"
#include "platform/bundle.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/window.h"

namespace apsis {
namespace {

constexpr int kIdleTimeoutMs = 30'000;

void enterFullscreen() {
    zunStage2dUtil::setFullscreenMode(true);
}

// A window that already fills the screen switches at once. Otherwise the flag waits until
// preloaderUnlock() finds no lock left and makes the switch there. Maximizing the window later
// switches in both cases.
void arrangeFullscreen(Window& window) {
    if (window.screenSize() == window.size()) {
        enterFullscreen();
    } else {
        zunConfigs::IS_FULLSCREEN_PENDING = 1;
    }
    window.maximized.connect(&enterFullscreen);
}

std::string localCopyOr(const CacheRewriteRules& rules, const std::string& url) {
    const std::size_t marker = url.find(rules.marker);
    if (marker == url.npos) return url;
    // With the marker "/assets/", "x/assets/a.png?v=2" leaves "a.png?v=2" here, and the cut at the
    // first ? or & gives "a.png". Without either sign the whole rest is the path.
    const std::string_view rest = std::string_view(url).substr(marker + rules.marker.size());
    return platform()
        .bundle()
        .installedFileUrl(rules.local_folder, rest.substr(0, rest.find_first_of("?&")))
        .value_or(url);
}

}  // namespace

void zunBootstrapMiniExe::amust_initWithStage(int stage_width, int stage_height) {
    // STAGE_2D is set by the web step, so once that has run this step changes nothing.
    if (zunMixins::STAGE_2D) return zunMixins::LOG("zunBootstrapMiniExe: the stage is set up already");
    zunConfigs::IS_STANDALONE = 1;
    zunConfigs::STAGE_W = stage_width;
    zunConfigs::STAGE_H = stage_height;
    zunConfigs::IS_MOBILE = platform().system().capabilities().setting == Setting::kMobile;
    zunMixins::NATIVE_APP = &platform();

    Window& window = platform().window();
    window.activated.connect([] {
        // Set to 0 and not counted down, so one activation ends however many deactivations came
        // before.
        zunConfigs::IS_PAUSED = 0;
        zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_ACTIVATE);
    });
    window.deactivated.connect([] {
        ++zunConfigs::IS_PAUSED;
        zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_DEACTIVATE);
    });
    if (!zunConfigs::IS_MOBILE) arrangeFullscreen(window);
}

void zunBootstrapMiniExe::amust_initWithInvocation(const Invocation& invocation,
                                                   const CacheRewriteRules& cache_rewrite_rules) {
    COMMANDLINE_OPTS = invocation.arguments;
    COMMANDLINE_DIR = invocation.working_folder;
    zunConfigs::ALLOW_NOOBSOCIALS = false;
    zunConfigs::ALLOW_SHARING = false;
    zunConfigs::ALLOW_INVITING = false;
    if (indexOf16(COMMANDLINE_DIR, "-vmm") > 0) zunConfigs::IS_KIOSKMODE = 1;

    // Each hook holds its own copy of the rules, so it does not depend on the caller's object.
    zunMixins::HOST_SETUPS = {
        .setupUrlRequest =
            [rules = cache_rewrite_rules](HttpRequest& request) { setupUrlRequest(rules, request); },
        .urlRewrite = [rules =
                           cache_rewrite_rules](const std::string& url) { return urlRewrite(rules, url); },
    };
}

std::string zunBootstrapMiniExe::getAppFile(std::string_view name) {
    return platform().storage().nativePath(name);
}

Value zunBootstrapMiniExe::loadJsFile(std::string_view name) {
    const std::optional<std::string> text = platform().storage().readFile(name);
    if (!text) return nullptr;
    try {
        return parseJson(*text);
    } catch (const JsonError& error) {
        zunMixins::LOG(fmt::format("ExeSetup: Error parsing JSON:\n{}\n\nRaw data: {} [{}]", error.what(),
                                   length16(*text), *text));
        return nullptr;
    }
}

void zunBootstrapMiniExe::saveJsFile(std::string_view name, const Value& content) {
    if (const auto saved = platform().storage().writeFile(name, toJson(content)); !saved) {
        zunMixins::LOG(fmt::format("ExeSetup: cannot save {}: {}", name, saved.error()));
    }
}

void zunBootstrapMiniExe::setupUrlRequest(const CacheRewriteRules& rules, HttpRequest& request) {
    // An empty host would count as part of every address and turn the cache off for all of them.
    const bool is_uncached_host = !rules.uncached_host.empty() && contains(request.url, rules.uncached_host);
    request.idle_timeout_ms = kIdleTimeoutMs;
    request.use_cache =
        !is_uncached_host && !contains(request.url, "file://") && !contains(request.url, "app://");
}

std::string zunBootstrapMiniExe::urlRewrite(const CacheRewriteRules& rules, const std::string& url) {
    const auto [entry, is_new] = LOCAL_RESOLVEDPATHS.try_emplace(url);
    // The unchanged address is kept too when there is no local copy, so a file installed later in
    // the run is not picked up.
    if (is_new) entry->second = localCopyOr(rules, url);
    return entry->second;
}

}  // namespace apsis

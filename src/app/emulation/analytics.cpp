/*
 * Builds one page-view hit as a query string and sends it with empty callbacks, so a failure goes
 * unnoticed here.
 */
#include "app/emulation/analytics.h"

#include <fmt/format.h>

#include "app/emulation/exe_setup.h"
#include "base/url.h"
#include "core/number_util.h"
#include "core/settings.h"
#include "core/time_util.h"
#include "platform/http.h"
#include "platform/platform.h"

namespace apsis {
namespace {

constexpr char HOST_GA_PREFIX[] = "tev_exe";
constexpr std::string_view kUnknown = "_zzz";

}  // namespace

// A page "shop" is reported as "/tev_exe/shop", both as path and as title. Players without a nick
// share one client id.
void gaStatHit(const Value& hit, std::string_view nick) {
    const std::string page = fmt::format("/{}/{}", HOST_GA_PREFIX, hit["page"].textOr(kUnknown));
    QueryFields query = {{"v", "1"},
                         {"tid", settings().analytics_property},
                         {"cid", std::string(nick.empty() ? kUnknown : nick)},
                         {"ds", ExeSetup::HOST_REFERER},
                         {"t", "pageview"},
                         {"dh", settings().analytics_domain},
                         {"dp", page},
                         {"dt", page}};
    if (hit["user_session"].truthy()) query.emplace_back("sc", "start");
    // Marks the hit as non-interactive unless the caller says that the player caused it.
    if (!hit["manual"].truthy()) query.emplace_back("ni", "1");
    // Time plus a random number makes the address differ from hit to hit, so that no cache along
    // the way answers for the collector.
    query.emplace_back(
        "z", fmt::format("{}.{}", zunTimeUtil::getTickMs(), zunNumberUtil::randomInteger(0, 999'999)));
    platform().http().send(
        {.url = settings().address(settings().analytics_url) + "?" + encodeQuery(query), .use_cache = false},
        {});
}

}  // namespace apsis

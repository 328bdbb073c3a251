// Kept apart from the lookups, which must link without a platform.
#include <fmt/format.h>

#include "core/i18n.h"
#include "core/mixins.h"
#include "platform/http.h"
#include "platform/platform.h"

namespace apsis {

// Fetches a table of texts over HTTP, after the host has had its chance to adjust the request, and
// adds the body through addLocale when the done callback runs, so lookups made before then go
// without it.
void zunI18nMan::loadMo(const std::string& url) {
    zunMixins::LOG("zunI18nMan: Looking for localization file " + url);
    HttpRequest request{.url = url};
    if (zunMixins::HOST_SETUPS.setupUrlRequest) zunMixins::HOST_SETUPS.setupUrlRequest(request);

    const auto add_table = [url](const HttpResponse& response) {
        if (!response.ok()) return;
        zunMixins::LOG(fmt::format("zunI18nMan: localization file {} loaded ", url));
        addLocale(DEFOVR_LANG, response.body);
    };
    platform().http().send(std::move(request), {.on_done = add_table});
}

}  // namespace apsis

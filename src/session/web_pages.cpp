/*
 * Both calls end as one open-URL request to the host, which gets the address under the key `url`.
 */
#include "session/web_pages.h"

#include "core/interfaces.h"
#include "core/mixins.h"
#include "data/game_config.h"

namespace apsis {

void openWebPage(std::string_view url) {
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_OPENURL, Value::record({{"url", url}}));
}

void openSupportPage() {
    openWebPage(GameConfig::getUserGameParamS(nullptr, "server_support_url"));
}

}  // namespace apsis

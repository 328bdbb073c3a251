// The program in a web page. The page owns the frame loop, so main returns and the game lives on.
#include "app/application.h"
#include "core/settings.h"
#include "platform/web/web_platform.h"

namespace apsis {
namespace {

void play() {
    static const Expected<std::unique_ptr<Platform>> web = createWebPlatform();
    if (!web) return reportFailedStart(web.error());
    loadSettings(platform().bundle());
    settings().server_url = pageOrigin();

    static Application application;
    platform().run([] { return application.frame(); });
}

}  // namespace
}  // namespace apsis

int main() {
    try {
        apsis::play();
    } catch (const std::exception& error) {
        apsis::reportFailedStart(error.what());
    }
}

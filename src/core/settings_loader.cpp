// Kept apart from the reader, which must link without a platform.
#include <cstdlib>

#include "core/configs.h"
#include "core/settings.h"
#include "platform/bundle.h"

namespace apsis {

void loadSettings(const Bundle& bundle) {
    const std::string bundled_name = "settings.json";
    const std::optional<std::string> bundled = bundle.read(bundled_name);
    if (!bundled) throw SettingsError(bundled_name + ": cannot be read");
    applySettings(*bundled, bundled_name);

    if (const char* path = std::getenv("APSIS_SETTINGS"); path && *path) applySettingsFile(path);
    zunConfigs::MODULES.zunBootstrapCore.console_psw = settings().console_password;
}

}  // namespace apsis

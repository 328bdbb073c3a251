// The desktop program.
#include <iostream>

#include "app/application.h"
#include "core/settings.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/folder_bundle.h"

namespace apsis {
namespace {

// Gives the exit code, so that callers can return it directly.
int fail(std::string_view reason) {
    std::cerr << "apsis: " << reason << '\n';
    return 1;
}

int play(std::vector<std::string> arguments) {
    DesktopOptions options{.arguments = std::move(arguments)};
    // The settings are read before the platform is made, because they decide two of the options it
    // is created with.
    loadSettings(FolderBundle(options.installation));
    if (settings().mobile) options.setting = Setting::kMobile;
    options.store_signing_key = settings().store_test_key;

    const Expected<std::unique_ptr<Platform>> desktop = createDesktopPlatform(options);
    if (!desktop) return fail(desktop.error());
    // Declared after the platform, so it is destroyed first and can still use the platform while
    // it ends.
    Application application;
    (*desktop)->run([&application] { return application.frame(); });
    return 0;
}

}  // namespace
}  // namespace apsis

int main(int count, char** arguments) {
    try {
        // Skips the first argument, the program's name.
        return apsis::play({arguments + 1, arguments + count});
    } catch (const std::exception& error) {
        return apsis::fail(error.what());
    }
}

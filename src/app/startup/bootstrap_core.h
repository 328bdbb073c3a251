// Starts the game's own stage with the host as its root, and on the way installs the process-wide
// services: the console and the log, broadcasts, and the path that every fatal error takes.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "platform/window.h"

namespace apsis {

class zunBootstrapCore {
public:
    // The host is created at the next tick, so that the splash gets a frame in between.
    static void amust_initGpu();
    static void bootstrapHost();

    // On mobile, the size to fit the stage into when the device's screen is not the logical size; otherwise
    // nothing.
    static std::optional<PixelSize> isNeedFullscreenStageResize();

    // For the frame loop's exception handlers. Only the first error of a run is reported; `error` is null
    // when what was thrown is no std::exception.
    static void installUncaughtHandler();
    static void uncaughtErrorHandler(const std::exception* error);

    static void addSystemLog(std::string_view message, const Value& debug_object = {},
                             bool is_warning = false);
    // Time, memory, textures, timers and live objects, for bug reports.
    static std::string getSystemStats();
};

}  // namespace apsis

/*
 * Brings the program from a bare stage to a running host, and leads errors and log lines to the
 * console and the host. amust_initGpu sets up logging, the page bridge and the stage, then
 * schedules bootstrapHost, which creates the ViewCore, registers it in zunMixins and starts it.
 * The "gpuStart" preloader lock spans both steps. After that, uncaught errors and reported ones
 * take the same path: zunMixins::FATAL fills a record and hands it to the host as an action.
 */
#include "app/startup/bootstrap_core.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/host/fatal_error.h"
#include "app/host/view_core.h"
#include "app/startup/bootstrap_web.h"
#include "audio/host_specials.h"
#include "core/constants.h"
#include "core/diagnostics.h"
#include "core/functor.h"
#include "core/global_events.h"
#include "core/number_util.h"
#include "core/object_util.h"
#include "core/process_flags.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "net/client_js_bridge.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/window.h"
#include "scene/debug_console.h"
#include "scene/scene.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr int kUncaughtErrorCode = 999;
// Pixels over both axes by which a device's screen may miss the logical size and still be used as it is.
constexpr int kScreenSizeTolerance = 10;

// Armed by installUncaughtHandler and cleared by the first error handled, so an error raised while
// reporting one does not start another report.
bool handles_uncaught_errors = false;

Value sizeAsList(PixelSize size) {
    return Value::list({size.width, size.height});
}

Value viewportAsList() {
    const Rect& viewport = zunConfigs::STAGE_VIEWPORT;
    return Value::list({viewport.x, viewport.y, viewport.width, viewport.height});
}

void startConsole() {
    DebugConsole::start(*zunMixins::STAGE_2D, {.password = zunConfigs::MODULES.zunBootstrapCore.console_psw});
    DebugConsole::addSlashCommand("d", [](const std::string&) {
        DebugConsole::clear();
        DebugConsole::log(zunBootstrapCore::getSystemStats());
    });
}

void connectToHostingPage() {
    // Static because zunMixins keeps a bare pointer to it beyond this call.
    static ClientJsBridge bridge;
    bridge.initialize();
    zunMixins::HOST_BRIDGE2JS = &bridge;
    bridge.addJsCallback("BRIDGE2JS", [](const Value& first, const Value& second) {
        // Calls from the page that arrive before the host is registered are dropped.
        if (!zunMixins::HOST) return;
        zunMixins::HOST->hostAction(IConstants::EVNT_JSBRIDGE,
                                    Value::record({{"wparam", first}, {"lparam", second}}));
    });
}

void onStageResize() {
    zunConfigs::STAGE_VIEWPORT = scene().viewport();
    zunMixins::LOG("STAGE_VIEWPORT: onStageResize",
                   Value::list({viewportAsList(), sizeAsList(platform().window().size()),
                                sizeAsList({zunConfigs::STAGE_W, zunConfigs::STAGE_H})}));
}

void logGpuStart() {
    const Capabilities& system = platform().system().capabilities();
    const Window& window = platform().window();
    zunMixins::LOG(fmt::format("GPU: init ok, mobile={}, os={}, version={}, manufacturer={}",
                               zunConfigs::IS_MOBILE, system.os, system.runtime_version, system.manufacturer),
                   Value::list({viewportAsList(), sizeAsList({zunConfigs::STAGE_W, zunConfigs::STAGE_H}),
                                sizeAsList(window.size()), sizeAsList(window.screenSize()), "baseline",
                                scene().driverInfo()}));
}

// Completes the caller's record with the message, system statistics and log, then passes it to the
// host. Any debug_info the caller put in is discarded and rebuilt.
void reportFatalError(std::string_view message, FatalRecord record) {
    zunMixins::WARN(fmt::format("FATAL: {}", message), record.toValue());
    // With the antispam text "net", the first error passes and later ones in this process end
    // here, logged but not shown. An empty text is never held back.
    if (!record.antispam.empty() && !firstTimeInProcess("fatals_" + record.antispam)) return;

    record.message = message;
    record.debug_info.clear();
    if (!record.error_event.empty()) record.debug_info += "Event: " + record.error_event + "\n\n";
    if (!record.exception.empty()) {
        record.debug_info += "Exception: " + record.exception + "\n\n";
        zunMixins::WARN("Exception: " + GCUtils::stack_gettrace());
    }
    record.debug_info += zunBootstrapCore::getSystemStats() + "\n\n";
    // Taken after the warnings above, so the log in the report contains them.
    record.debug_logs = DebugConsole::allLog();
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_FATALERROR, make<FatalError>(std::move(record)));
}

}  // namespace

// Gives the area to fit the stage into, or nothing if the screen is close enough. The two
// differences are added: for a logical 1000 by 700, a screen of 1004 by 706 misses by 4 + 6 = 10
// and is used as it is, while 1004 by 707 misses by 11 and is fitted.
std::optional<PixelSize> zunBootstrapCore::isNeedFullscreenStageResize() {
    if (!zunConfigs::IS_MOBILE) return std::nullopt;
    const Window& window = platform().window();
    const PixelSize screen = window.screenSize();
    const PixelSize stage = window.size();
    if (std::abs(zunConfigs::STAGE_W - screen.width) + std::abs(zunConfigs::STAGE_H - screen.height) <=
        kScreenSizeTolerance) {
        return std::nullopt;
    }
    // Takes the smaller of screen and window on each axis, so the area exceeds neither.
    return PixelSize{std::min(screen.width, stage.width), std::min(screen.height, stage.height)};
}

// The console is started before LOG and WARN are replaced, since both write to it. The lock taken
// here is not released in this method but at the end of bootstrapHost.
void zunBootstrapCore::amust_initGpu() {
    zunBootstrapMiniWeb::preloaderLock("gpuStart");
    startConsole();
    zunMixins::LOG = [](std::string_view message, const Value& detail) {
        addSystemLog(message, detail, false);
    };
    zunMixins::WARN = [](std::string_view message, const Value& detail) {
        addSystemLog(message, detail, true);
    };
    installUncaughtHandler();
    // A bridge that is already registered is kept.
    if (!zunMixins::HOST_BRIDGE2JS) connectToHostingPage();

    zunMixins::STAGE_GPU = &scene().stage();
    zunConfigs::STAGE_VIEWPORT = scene().viewport();
    scene().resized.connect(&onStageResize);
    installGlobalEvents();
    // The host's start is scheduled instead of called, leaving the two initialisers below to run
    // before it.
    zunFunctor::delayBuffered("gpuStart", 0, &bootstrapHost);
    zunNumberUtil::mathInit();
    zunHostSpecials::initHost();
}

// The viewport is fitted before logGpuStart so that the log shows the final area. Game data is
// prepared and HOST registered before hostInit, which can then rely on both.
void zunBootstrapCore::bootstrapHost() {
    if (const std::optional<PixelSize> area = isNeedFullscreenStageResize()) scene().fitViewport(*area);
    logGpuStart();
    const Ref<ViewCore> host = make<ViewCore>();
    // As a child of the stage the host stays alive after this method; zunMixins::HOST is only a
    // bare pointer to it.
    scene().stage().addChild(host);
    zunMixins::FATAL = &reportFatalError;
    zunMixins::ALERT = [](std::string_view text) -> Node* {
        return UIDialog::showAlert(std::string(text)).get();
    };
    GameDBv3::amust_prepareGameData();
    zunMixins::HOST = host.get();
    host->hostInit();
    zunBootstrapMiniWeb::preloaderUnlock("gpuStart");
}

void zunBootstrapCore::installUncaughtHandler() {
    handles_uncaught_errors = true;
    zunMixins::LOG("zunBootstrapCore: uncaughtErrorHandler installed");
}

// Call it from within the catch block that holds the error, because the preloader is given
// std::current_exception().
void zunBootstrapCore::uncaughtErrorHandler(const std::exception* error) {
    // Without a host there is no dialog yet, and the splash is all that the player has.
    if (!zunMixins::HOST && error) return zunBootstrapMiniWeb::preloaderError(std::current_exception());
    // Reads and clears the flag in one step; without installUncaughtHandler nothing is reported
    // from here on.
    if (!std::exchange(handles_uncaught_errors, false)) return;

    DebugConsole::log("zunBootstrapCore: uncaughtErrorHandler triggered", LogLevel::kFatal);
    std::string message = error ? error->what() : "uncaughtError";
    if (message.empty()) message = "???";
    const std::string client =
        zunMixins::HOST ? zunMixins::HOST->hostConfig()["client_config_ver"].textOr("???") : "???";
    const std::string details = fmt::format("client={}; msg={}; erc={}\nError stack:\n{}", client, message,
                                            kUncaughtErrorCode, GCUtils::stack_gettrace(error));
    DebugConsole::log("zunBootstrapCore: uncaughtErrorHandler details: " + details, LogLevel::kFatal);
    zunMixins::FATAL(message, {.error_code = kUncaughtErrorCode, .error_message = details});
}

// A warning writes out any detail that is not nil, a plain line only one that is truthy: a detail
// of 0 appears after a warning but is left out of a log line. The tick is padded to nine digits,
// so 1234 reads [000001234].
void zunBootstrapCore::addSystemLog(std::string_view message, const Value& debug_object, bool is_warning) {
    std::ostringstream line;
    line << fmt::format("[{:09}] {}", zunTimeUtil::getTickMs(), message);
    if (is_warning && !debug_object.isNil()) {
        line << ' ' << zunObjectUtil::stableRepr(debug_object);
    } else if (debug_object.truthy()) {
        line << ' ' << debug_object;
    }
    DebugConsole::log(line.str(), is_warning ? LogLevel::kWarning : LogLevel::kLog);
}

}  // namespace apsis

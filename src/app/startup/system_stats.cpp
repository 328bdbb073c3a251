// The state of the process and its screen, for reports of faults. Part of `zunBootstrapCore`.
#include <fmt/format.h>

#include "app/startup/bootstrap_core.h"
#include "assets/asset_man.h"
#include "base/clock.h"
#include "base/json.h"
#include "core/configs.h"
#include "core/diagnostics.h"
#include "core/functor.h"
#include "core/time_util.h"
#include "display/sprite.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace apsis {

// Builds a multi-line snapshot of the running program as text. Version, memory and window figures
// are read from the platform first, then each is added as its own piece, followed by texture
// counts, pending timers and every listed reference counter. The text is only returned, so the
// caller decides where it goes.
std::string zunBootstrapCore::getSystemStats() {
    // Runs before memoryStats(), so the memory figures below describe the state after it.
    GCUtils::callgc();
    const Capabilities& system = platform().system().capabilities();
    const MemoryStats memory = platform().system().memoryStats();
    const PixelSize window = platform().window().size();
    const PixelSize screen = platform().window().screenSize();
    const std::int64_t now_ms = zunTimeUtil::getTickMs();

    std::string text = fmt::format("--- [{}] ---\n", zunTimeUtil::formatDateTime());
    text += fmt::format("--- version {} {}\n", system.runtime_version,
                        system.is_debug_build ? "debug" : "release");
    // The padding gives at least nine digits, so 45210 shows as 000045210.
    text += fmt::format("--- timestamp [{:09}] {}sec\n", now_ms, now_ms / kMsPerSecond);
    text += fmt::format("--- memory {}, private: {}, free: {}\n", memory.total_bytes, memory.private_bytes,
                        memory.free_bytes);
    text += fmt::format("--- textures {}, context {}\n", zunAssetMan::assetsStats(), scene().contextValid());
    // No newline ends this piece, so the localTimer_tf part below continues the same line.
    text += fmt::format("--- screen {}, {}; {}, {}; {}, {}", zunConfigs::STAGE_W, zunConfigs::STAGE_H,
                        window.width, window.height, screen.width, screen.height);
    text += fmt::format(" -- DBG: localTimer_tf={}\n", toJson(UISprite::uispr_localtimers_dbg()));
    text += fmt::format(" -- DBG: timeouts={}\n", toJson(zunFunctor::timeouts_queue()));
    for (const zunRefCounter* counter : zunRefCounter::listed())
        text += " -- DBG: " + counter->toString() + "\n";
    return text;
}

}  // namespace apsis

/*
 * Reads and writes the player's options in the host's persistent store, and switches and reports
 * fullscreen and pause. The methods for graphics, music and effects share optionState and differ
 * only in key and default. The fullscreen mode is not stored here: the window is asked for it.
 */
#include "audio/host_specials.h"

#include <fmt/format.h>

#include "core/configs.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr std::string_view kStorageDomain = "effects";

int optionState(std::string_view key, int new_value, int def) {
    IGameHost* host = zunMixins::HOST;
    if (!host) return zunHostSpecials::HSOPT_STATE_UNKNOWN;
    // States 0 and -1 skip the write and so leave the stored choice alone; the read below then
    // answers with that choice or with `def`.
    if (new_value > 0) host->hostSetPersistentValue(kStorageDomain, key, new_value);
    return host->hostGetPersistentValue(kStorageDomain, key, def).toInt();
}

}  // namespace

int zunHostSpecials::enableGraphS(int new_value) {
    return optionState("graph", new_value, zunConfigs::IS_MOBILE ? DEFAULT_GRAPH_MOBL : DEFAULT_GRAPH_SETS);
}

int zunHostSpecials::enableSfxM(int new_value) {
    return optionState("sfxm", new_value, DEFAULT_SND_VOLUME);
}

int zunHostSpecials::enableSfxE(int new_value) {
    return optionState("sfxe", new_value, DEFAULT_SND_VOLUME);
}

double zunHostSpecials::volumeOfState(int state) {
    // A negative state turns into a huge index and falls outside the map: -1 gives 1, while 3
    // gives 0.7.
    const auto index = static_cast<size_t>(state);
    return index < HSOPT_STATE_VOLUME_MAP.size() ? HSOPT_STATE_VOLUME_MAP[index] : 1;
}

int zunHostSpecials::enableFsc() {
    return platform().window().isFullscreen() ? 1 : -1;
}

bool zunHostSpecials::setFullscreenMode(bool fullscreen) {
    Window& window = platform().window();
    const Expected<void> result = window.setFullscreen(fullscreen);
    if (result) return true;
    zunMixins::LOG("setFullscreenMode: error", result.error());
    // The result is dropped, since the refusal is already logged and the answer is false either
    // way.
    static_cast<void>(window.setFullscreen(false));
    return false;
}

void zunHostSpecials::fullscreenToggle(int togtype) {
    zunMixins::WARN(fmt::format("fullscreenToggle {}", togtype));
    if (togtype == 1 || togtype == -1) setFullscreenMode(togtype == 1);
    zunMixins::GLOBAL_BROADCAST(EVENT_FULLSCR_TOGGLED, togtype == 0 ? enableFsc() : togtype);
}

bool zunHostSpecials::is3DActive() {
    // A scene that runs without GL has no context to lose, and its animations must go on.
    return hasScene() && (!scene().contextValid() || platform().window().hasGlContext());
}

bool zunHostSpecials::isHostPaused(bool withLost3dContext) {
    // Without `withLost3dContext`, only IS_PAUSED decides.
    return (withLost3dContext && !is3DActive()) || zunConfigs::IS_PAUSED > 0;
}

}  // namespace apsis

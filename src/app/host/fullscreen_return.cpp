/*
 * Tracks the trip to a web page as a small state machine shared by the whole program. Leaving arms
 * it, losing the focus moves it on, and the next activation restores fullscreen and disarms it.
 */
#include "app/host/fullscreen_return.h"

#include <utility>

#include "audio/host_specials.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"

namespace apsis {

void FullscreenReturn::leaveForPage() {
    // Read before the toggle below, which changes the mode.
    const bool was_fullscreen = zunHostSpecials::enableFsc() > 0;
    zunHostSpecials::fullscreenToggle(-1);
    // A browser leaves fullscreen itself and gives it back only for a tap.
    if (!was_fullscreen || zunConfigs::IS_STANDALONE <= 0) return;
    listen();
    // Set after the toggle above, because a toggle event heard later resets the stage.
    stage_ = Stage::kAwaitingLeave;
}

void FullscreenReturn::listen() {
    static bool is_listening = false;
    // The subscriptions are made once, on the first call that needs them.
    if (std::exchange(is_listening, true)) return;
    for (const char* event : {IConstants::EVNT_APP_DEACTIVATE, IConstants::EVNT_APP_ACTIVATE,
                              zunHostSpecials::EVENT_FULLSCR_TOGGLED}) {
        zunMixins::GLOBAL_SUBSCRIBE(event, [](std::string_view heard, const Value&) { onEvent(heard); });
    }
}

void FullscreenReturn::onEvent(std::string_view event) {
    if (event == IConstants::EVNT_APP_DEACTIVATE) {
        if (stage_ == Stage::kAwaitingLeave) stage_ = Stage::kAwaitingReturn;
    } else if (event == IConstants::EVNT_APP_ACTIVATE) {
        if (stage_ != Stage::kAwaitingReturn) return;
        // Cleared first, so the toggle event caused by the next line finds nothing pending.
        stage_ = Stage::kNone;
        zunHostSpecials::fullscreenToggle(1);
    } else {
        // The player has chosen a mode since.
        stage_ = Stage::kNone;
    }
}

}  // namespace apsis

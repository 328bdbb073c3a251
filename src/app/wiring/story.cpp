/*
 * Connects story playback to the session, which prepares it, and to the host, which asks whether
 * it is busy.
 */
#include "app/host/hooks.h"
#include "app/wiring/wiring.h"
#include "game/story/comix_toc.h"
#include "game/story/game_comix.h"
#include "session/hooks.h"

namespace apsis {

void wireStory() {
    sessionHooks().prepareStory = [](std::string_view vn_sizeclass, const Value& vn_compaunds_parts) {
        // Both settings are stored before getStorylineUrls() is called without arguments.
        GameComix_v2::config_dsl.vn_sizeclass = vn_sizeclass;
        GameComix_v2::config_dsl.vn_compaunds_parts = vn_compaunds_parts;
        return GameComix_v2::getStorylineUrls();
    };
    hostHooks().isScreenplayOpenOrLoading = [] {
        return GameComix_v2::isScreenPlayActive() || ComixTOC::isScreenplayPreloading();
    };
}

}  // namespace apsis

// The pattern that all rooms share: how a screen is loaded, built and removed as its state comes and goes.
//
//     bool PochtaRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams&
//     params) {
//         return controlRoom<PochtaRoom>(phase, state, params, {.indicator = "pochta"});
//     }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/preloader.h"
#include "display/sprite.h"
#include "display/state_man.h"

namespace apsis {

struct RoomOptions {
    // The paths to preload; asked once a transition. None by default.
    std::function<std::vector<std::string>(TransitionParams& params)> assets;
    PreloadOptions atlases;
    bool forced_preload = false;  // Abandon a batch that is still loading, in place of joining it.
    bool gradient = false;        // Honour `grad_animated`, unless something had to be loaded.
    std::string indicator;        // The name of the loading bar's lock; empty for no bar.
    double resume_delay_ms = 0;   // Of a switch without the gradient.
};

using RoomBuilder = Ref<UISprite> (*)(TransitionParams& params);

// A state controller's whole work. It fills in the current player where the parameters name nobody. The
// screen becomes the state's only when `build` has returned.
bool controlRoom(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params,
                 const RoomOptions& options, RoomBuilder build);

// The same for a screen that is constructed from the parameters.
template <class Screen>
bool controlRoom(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params,
                 const RoomOptions& options = {}) {
    return controlRoom(phase, state, params, options,
                       [](TransitionParams& given) -> Ref<UISprite> { return make<Screen>(given); });
}

// For a room that needs nothing that the login has not loaded: names the current player where the parameters
// name nobody, and lists no paths.
std::vector<std::string> nothingToPreload(TransitionParams& params);

// The screen of that state; null while another one shows, and during its own construction.
template <class Screen>
Ref<Screen> roomOnStage(std::string_view state) {
    return zunStateMan::getStateStage(state, false).as<Screen>();
}

// Returns to the newest of these states in the history, with the parameters that it was entered with. What it
// ran on the way in has run already, so `after_transition` takes its place. False when the history has none.
bool goBackTo(const std::vector<std::string_view>& states, std::function<void()> after_transition = {});

// A room that has been built behind closed shutters opens them a moment later.
void openShuttersSoon();

// The picture of space behind every room.
inline constexpr char kSpaceBackdrop[] = "space_bg";

// Gives the room the stage's size and the space backdrop, which it returns. Call it before adding anything.
Ref<UISprite> addRoomBackdrop(UISprite& room);

}  // namespace apsis

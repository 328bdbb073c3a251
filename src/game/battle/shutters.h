// The two ways in which the game hides a change of screens: the shutters, two doors and a logo that close
// over the rooms, and the gradient wipe. Both work without a battle. Part of `MainBattle`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/sprite.h"

namespace apsis {

class zunStateMan;

// Sprites to show on the closed doors. They leave when the doors open.
struct ShutterOptions {
    Ref<UISprite> text_left;
    Ref<UISprite> text_right;
};

class Shutters {
public:
    // Container tags of the overlay, its logo and the logo's inner light.
    static constexpr const char* STVORKI_TAG = "bstv_tag";
    static constexpr const char* STVORKILO_TAG = "bstvlo_tag";
    static constexpr const char* STVORKIHI_TAG = "bstvhi_tag";

    // Closes the shutters on `stg` and gives the new overlay, or opens them and gives null.
    static Ref<UISprite> createStvorki(const Ref<UISprite>& stg, bool onoff, bool animated = true,
                                       const ShutterOptions& ovl = {});
    // The same on their usual layer, that of UISTATE_USERTASKS_SUB.
    static Ref<UISprite> closeShutters(bool animated = true, const ShutterOptions& ovl = {});
    static void openShutters(bool animated = true);
    // True until opening shutters have gone.
    static bool isStvorkiActive();

    // For a state controller that holds its transition in the phase CHECK_ASSETS: wipes a cover in, resumes
    // the transition, and wipes the cover out when the new screen has started. Without a picture it is black.
    static void createStateTranGrad(std::string_view state_root, std::string_view ovl_refpic,
                                    zunStateMan& state_man);
    static bool isStateTranGrad();

    // When the shutters last began to close, on the tick clock.
    static inline std::int64_t stvory_close_ts = 0;
};

}  // namespace apsis

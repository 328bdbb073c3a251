// The three busy indicators, all on the alerts layer: the modal overlay of a room that is loading, the
// spinner that turns during server calls, and the mark on a button whose tap has to wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/configs.h"
#include "core/hook.h"

namespace apsis {

class GameAnims {
public:
    struct Config {
        std::string preloader2_refpic = "miniprl_arc";
        std::string preloader2bg_refpic = "miniprl_bg";
        std::string preloader2_textcolor = "def";
        std::string waiter_refpic = "skill_wait";
        // What a room's overlay hands the start-up overlay for its bar.
        ProgressPictures progress_sprs = {.foreground = "wait_anim_f1"};
    };
    static Config config_default;

    // The operations of the start-up overlay, which belongs to the application. It installs them.
    struct StartupOverlay {
        Hook<void(std::string_view lock_id)> preloaderLock;
        Hook<void(std::string_view lock_id)> preloaderUnlock;
        Hook<void(const ProgressPictures& bar)> preloaderCreate;
        Hook<void(double fraction_per_second)> preloaderShowProgressBarAuto;
        Hook<void(double fraction)> preloaderShowProgressBar;
    };
    static StartupOverlay overlay;

    // A progress below 0 shows the modal overlay, one below 1 moves its bar, and 1 or more ends it.
    static void showAnimatedPreloader(std::string_view lock_id, double progress);

    // A progress above 0 shows the spinner and any other hides it. It is not counted: whoever hides it
    // hides it for all.
    static void showAnimatedPreloader2(double progress, const std::optional<std::string>& withText = {});

    // Briefly marks the last tapped button, if there was one in the last ten minutes.
    static void animateSkipFromLastButton();
};

}  // namespace apsis

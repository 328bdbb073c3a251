// The part of the start that every setting shares: the stage's set-up, and the overlay that covers the
// game while it starts or a room loads. Steps hold the overlay up with a lock that is a bare counter; a
// lock's name only labels the step for the reader.
#pragma once

#include <exception>
#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "core/configs.h"

namespace apsis {

class Stage;
struct ThrottleReport;

class zunBootstrapMiniWeb {
public:
    static void amust_initWithStage(Stage& stage);
    // Keeps the settings for all later calls, takes the first lock and shows the overlay.
    static void amust_preloaderStarted(PreloaderSettings look);
    static void amust_preloaderStopped();

    static int preloaderLocked();
    static void preloaderLock(std::string_view name);
    // Removes the overlay when no lock is left, which `forced` sees to. A later lock does not bring it back.
    static void preloaderUnlock(std::string_view name, bool forced = false);

    // Shows those pieces of the overlay that are not on screen. The bar pictures that a room's overlay
    // passes decide only whether a bar shows: it is drawn with the start-up's own pictures.
    static void preloaderCreate(const ProgressPictures& bar = {});
    // An empty picture removes the splash, and a simple splash that is tied to it.
    static void preloaderShowFullscreenSplash(std::string_view picture, Point center = {});
    static void preloaderShowSplash(std::string_view picture, Point center = {}, bool tie_to_splash = false);
    // An empty text removes it. The place is in fractions of the screen.
    static void preloaderShowText(std::string_view text, std::optional<Point> place = {});
    // A negative fraction removes the bar, the spinner and the frames.
    static void preloaderShowProgressBar(double fraction, std::optional<Point> bar_place = {},
                                         bool forced = false);
    // Keeps the bar creeping until the overlay goes; while it does, further calls change nothing.
    static void preloaderShowProgressBarAuto(double fraction_per_second);

    // The download of the program itself, and its two ways of failing.
    static void preloaderProgress(double bytes_loaded, double bytes_total);
    static void preloaderError(std::string_view event_type);
    static void preloaderError(const std::exception_ptr& error);

    // Turns a browser's throttling of a hidden page into the pause counter and its broadcasts.
    static void onThrottle(const ThrottleReport& report);
};

}  // namespace apsis

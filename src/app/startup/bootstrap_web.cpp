/*
 * Covers the game with an overlay while it starts or loads, and completes the stage's set-up. One
 * shared record holds the settings, the lock count and weak references to the pieces; the public
 * calls add a piece, change it or remove it. amust_preloaderStarted() has to come first, since the
 * pieces are built from the settings it stores. Progress arrives either as a fraction or from a
 * repeating timer, and the unlock that leaves no lock clears the screen. Throttle reports take a
 * separate path to the pause counter and its broadcasts.
 */
#include "app/startup/bootstrap_web.h"

#include <fmt/format.h>

#include "app/startup/progress_display.h"
#include "base/clock.h"
#include "base/number.h"
#include "core/constants.h"
#include "core/diagnostics.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "display/stage_2d_util.h"
#include "platform/page.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "scene/debug_console.h"
#include "scene/scene.h"
#include "scene/text_field.h"

namespace apsis {
namespace {

constexpr int kCreepStepMs = 100;
constexpr Point kErrorPlace(0.5, 0.1);
// The text's glow, when the settings give it an alpha.
constexpr double kGlowBlur = 8;
constexpr double kGlowStrength = 4;

// The stage owns the pieces; each is on screen exactly while its reference here is alive.
struct Overlay {
    PreloaderSettings look;
    int locks = 0;
    Weak<Node> splash;
    Weak<Node> simple_splash;
    // Whether removing the full-screen splash takes the simple one with it.
    bool simple_splash_is_tied = false;
    Weak<TextField> text;
    Weak<ProgressDisplay> progress;
    // 0 while no timer runs, which is what lets preloaderShowProgressBarAuto() start one.
    TimerId creep_timer = 0;
} overlay;

// Beneath the console and the context menu, which share the stage.
Node& overlayLayer() {
    static Weak<Node> layer;
    if (layer.expired()) {
        const Ref<Node> created = make<Node>();
        created->name = "preloader";
        scene().overlay().addChildAt(created, 0);
        layer = created;
    }
    // The stage still owns the layer after the local reference is gone, so the returned reference
    // stays valid.
    return *layer.lock();
}

template <class T>
void remove(const Weak<T>& piece) {
    // A piece that is already gone gives null here, so removing twice does nothing. The local
    // reference keeps the node alive for dispose() after its parent has let go.
    if (const Ref<T> node = piece.lock()) {
        node->removeFromParent();
        node->dispose();
    }
}

Ref<TextField> makeTextField(const PreloaderSettings& look) {
    std::optional<Shadow> glow;
    if (look.preloader_text_shadow_alpha > 0) {
        glow = Shadow{.distance = 0,
                      .color = look.preloader_text_shadow_color,
                      .alpha = look.preloader_text_shadow_alpha,
                      .blur_x = kGlowBlur,
                      .blur_y = kGlowBlur,
                      .strength = kGlowStrength};
    }
    const TextFormat format{.font = look.preloader_text_font,
                            .size = static_cast<double>(look.preloader_text_size),
                            .color = look.preloader_text_color,
                            .align = TextAlign::Center};
    Ref<TextField> field =
        make<TextField>(format, scene().overlay().stageWidth() * look.preloader_text_fracwidth, glow);
    field->setTouchable(false);
    return field;
}

// The log gets the error in any case, the screen only when the settings have an error text. No
// lock is dropped, so the message stays up until an unlock clears the overlay.
void showError(const std::string& detail) {
    DebugConsole::log("preloaderError: " + detail, LogLevel::kFatal);
    const std::string& text = overlay.look.preloader_text_error;
    if (!text.empty()) zunBootstrapMiniWeb::preloaderShowText(text + " " + detail, kErrorPlace);
}

}  // namespace

void zunBootstrapMiniWeb::amust_initWithStage(Stage& stage) {
    if (!zunConfigs::IS_STANDALONE) platform().page().allowDomain(settings().page_domain);
    // A size set by zunBootstrapMiniExe is kept; only a 0 is replaced by the stage's own.
    if (zunConfigs::STAGE_W == 0) zunConfigs::STAGE_W = toInt(stage.stageWidth());
    if (zunConfigs::STAGE_H == 0) zunConfigs::STAGE_H = toInt(stage.stageHeight());
    zunMixins::STAGE_2D = &stage;
    zunConfigs::IS_PAUSED = 0;
    zunConfigs::STAGE_VIEWPORT = scene().viewport();
    platform().window().throttled.connect(&onThrottle);
}

void zunBootstrapMiniWeb::amust_preloaderStarted(PreloaderSettings look) {
    overlay.look = std::move(look);
    scene().setBackgroundColor(overlay.look.stage_color);
    zunStage2dUtil::hideContextMenu();
    preloaderLock("prlStart");
    preloaderCreate();
}

void zunBootstrapMiniWeb::amust_preloaderStopped() {
    preloaderUnlock("prlStart");
}

int zunBootstrapMiniWeb::preloaderLocked() {
    return overlay.locks;
}

void zunBootstrapMiniWeb::preloaderLock(std::string_view) {
    ++overlay.locks;
}

void zunBootstrapMiniWeb::preloaderUnlock(std::string_view, bool forced) {
    // Stopping at 0 means that a surplus unlock cannot swallow the next lock: from 0 the count
    // stays 0 and not -1, and the next lock makes it 1.
    overlay.locks = forced ? 0 : std::max(overlay.locks - 1, 0);
    if (overlay.locks > 0) return;
    if (std::exchange(zunConfigs::IS_FULLSCREEN_PENDING, 0) > 0) zunStage2dUtil::setFullscreenMode(true);
    preloaderShowFullscreenSplash({});
    preloaderShowText({});
    preloaderShowProgressBar(-1);
}

void zunBootstrapMiniWeb::preloaderCreate(const ProgressPictures& bar) {
    const PreloaderSettings& look = overlay.look;
    if (!look.preloader_bg_bmp.empty()) {
        const auto& [x_fraction, y_fraction] = look.preloader_bg_fracpos;
        preloaderShowFullscreenSplash(look.preloader_bg_bmp,
                                      ProgressDisplay::screenPoint(x_fraction, y_fraction));
    }
    const auto& [x_fraction, y_fraction, dx, dy] = look.preloader_progress_bar_fracpos;
    const std::optional<Point> bar_place =
        bar.foreground.empty() && look.preloader_progress_bar_fg_bmp.empty()
            ? std::nullopt
            : std::optional(ProgressDisplay::screenPoint(x_fraction, y_fraction) + Point(dx, dy));
    // A bar that is already further along ignores this 0, because the call is not forced.
    preloaderShowProgressBar(0, bar_place);
}

void zunBootstrapMiniWeb::preloaderShowFullscreenSplash(std::string_view picture, Point center) {
    if (picture.empty()) {
        remove(overlay.splash);
        if (overlay.simple_splash_is_tied) preloaderShowSplash({});
    } else if (overlay.splash.expired()) {
        const Ref<Node> splash = ProgressDisplay::addCentered(overlayLayer(), picture, center);
        overlayLayer().setChildIndex(splash.get(), 0);
        overlay.splash = splash;
    }
}

void zunBootstrapMiniWeb::preloaderShowSplash(std::string_view picture, Point center, bool tie_to_splash) {
    if (picture.empty()) return remove(overlay.simple_splash);
    // A splash on screen is kept, and neither the new picture nor the new tie is taken over.
    if (!overlay.simple_splash.expired()) return;
    overlay.simple_splash = ProgressDisplay::addCentered(overlayLayer(), picture, center);
    overlay.simple_splash_is_tied = tie_to_splash;
}

void zunBootstrapMiniWeb::preloaderShowText(std::string_view text, std::optional<Point> place) {
    if (text.empty()) return remove(overlay.text);
    Ref<TextField> field = overlay.text.lock();
    if (!field) overlay.text = field = makeTextField(overlay.look);
    overlayLayer().addChild(field);
    field->setText(text);

    const auto& [default_x, default_y] = overlay.look.preloader_text_fracpos;
    const Point fractions = place.value_or(Point(default_x, default_y));
    // Measured after the text is set, since the bounds depend on it. A target of (400, 60) and a
    // centre of (100, 20) give the position (300, 40).
    field->setPosition(ProgressDisplay::screenPoint(fractions.x, fractions.y) -
                       field->localBounds().center());
}

void zunBootstrapMiniWeb::preloaderShowProgressBar(double fraction, std::optional<Point> bar_place,
                                                   bool forced) {
    if (fraction < 0) {
        // The timer id returns to 0 along with the bar, so that a later overlay can start creeping
        // again.
        zunFunctor::pingCall_cancel(std::exchange(overlay.creep_timer, 0));
        return remove(overlay.progress);
    }
    Ref<ProgressDisplay> progress = overlay.progress.lock();
    if (!progress) {
        overlay.progress = progress = make<ProgressDisplay>(overlay.look);
        overlayLayer().addChild(progress);
    }
    progress->show(fraction, bar_place, forced);
}

void zunBootstrapMiniWeb::preloaderShowProgressBarAuto(double fraction_per_second) {
    const Ref<ProgressDisplay> progress = overlay.progress.lock();
    if (!progress || overlay.creep_timer != 0) return;
    // A rate of 0.01 a second gives 0.01 * 100 / 1000 = 0.001 for each step.
    const double step = fraction_per_second * kCreepStepMs / kMsPerSecond;
    overlay.creep_timer = zunFunctor::pingCall_tf(
        "preloader_autoprogr", kCreepStepMs,
        whileAlive(progress, [step](ProgressDisplay& display) { display.creep(step); }));
}

void zunBootstrapMiniWeb::preloaderProgress(double bytes_loaded, double bytes_total) {
    // A total of 0 is skipped, as it cannot be divided by. With a limit of 0.3, 50 of 200 bytes
    // put the bar at 0.075, which leaves the rest for later steps.
    if (bytes_total > 0)
        preloaderShowProgressBar(bytes_loaded / bytes_total * overlay.look.preloader_byteload_limit);
}

void zunBootstrapMiniWeb::preloaderError(std::string_view event_type) {
    showError(fmt::format("(ERROR: {})", event_type));
}

void zunBootstrapMiniWeb::preloaderError(const std::exception_ptr& error) {
    showError(GCUtils::exceptionText(error));
}

void zunBootstrapMiniWeb::onThrottle(const ThrottleReport& report) {
    // Indexed by the state's value, so the order must match the enumeration's.
    constexpr const char* kStateNames[] = {"throttle", "pause", "resume"};
    zunMixins::LOG(fmt::format("Throttling change: state={}; fps={}",
                               kStateNames[static_cast<int>(report.state)],
                               numberToText(report.target_frame_rate)));
    if (report.state == ThrottleReport::State::kResume) {
        if (zunConfigs::IS_PAUSED > 0) zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_ACTIVATE);
        zunConfigs::IS_PAUSED = 0;
    } else {
        // Only the step from 0 is broadcast: a throttle and then a pause count to 2 with one
        // broadcast, and a resume sends one activation and returns to 0.
        if (zunConfigs::IS_PAUSED == 0) zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_DEACTIVATE);
        ++zunConfigs::IS_PAUSED;
    }
}

}  // namespace apsis

/*
 * Shows and hides the busy indicators by calling the start-up overlay's hooks and by adding
 * sprites to the alerts layer. The room overlay keeps no state here: a call with a negative
 * progress opens it, fractions move its bar, and a closing call must follow to release both the
 * modality lock and the overlay's lock. The spinner does keep state, in one record shared by the
 * functions below, so repeated requests to show it take the lock once. The wait mark is added and
 * then left to fade by itself.
 */
#include "ui/game_anims.h"

#include "anim/basic_anims.h"
#include "base/clock.h"
#include "core/configs.h"
#include "display/modality.h"
#include "display/state_man.h"
#include "ui/button.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr std::string_view kOverlayModalTag = "hardpreload";
constexpr double kBarCreepPerSecond = 0.05;

constexpr std::string_view kSpinnerLock = "prlStart";
constexpr Point kSpinnerCentre{50, 50};  // Of the spinner in its layer, and of the arc in the spinner.
constexpr double kSpinnerTickMs = 50;
constexpr Placement kSpinnerTextPos{0, 0, 150, 72};
constexpr double kSpinnerTextWidth = 100;

constexpr int kWaitMarkMaxTapAgeSec = 600;
constexpr double kWaitMarkHoldSec = 1;
constexpr double kWaitMarkFadeSec = 1;

struct Spinner {
    bool shown = false;  // It holds the overlay's lock, also when its pictures are missing.
    Weak<UISprite> wheel;
    Weak<UISprite> text;
};

// The sprites are held weakly because the alerts layer owns them. If they are removed there,
// `lock()` gives null and the next text request builds a new label.
Spinner spinner;

Ref<UISprite> alertsLayer() {
    return zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_alerts);
}

// Gives null when the picture cannot be made, so callers must check the result before they add it
// anywhere.
Ref<UISprite> centredPicture(std::string_view name, Point centre) {
    const Ref<UISprite> picture = UISprite::wrapAround(name, 0, 0, 0.5, 0.5);
    if (picture) picture->setPosition(centre);
    return picture;
}

// The angle follows the clock, so the arc does not jump when the spinner is hidden and shown again.
void turnArc(UISprite& arc) {
    // One unit of rotation per second: a tick of 12500 ms gives 12.5, and each timer step of 50 ms
    // adds about 0.05.
    arc.setRotation(static_cast<double>(currentClock().tickMs()) / kMsPerSecond);
}

void showSpinnerText(const std::string& text) {
    Ref<UISprite> label = spinner.text.lock();
    if (!label) {
        label = UIHtmlLabel::glyphLabelCreate("....", kSpinnerTextWidth,
                                              {.align = TextAlign::Left,
                                               .color = GameAnims::config_default.preloader2_textcolor,
                                               .size = "small"});
        alertsLayer()->addChildAlignedA(label, kSpinnerTextPos);
        spinner.text = label;
    }
    UIHtmlLabel::glyphLabelUpdate(label, text);
}

void showSpinner() {
    spinner.shown = true;
    GameAnims::overlay.preloaderLock(kSpinnerLock);

    const Ref<UISprite> wheel = centredPicture(GameAnims::config_default.preloader2bg_refpic, kSpinnerCentre);
    const Ref<UISprite> arc = centredPicture(GameAnims::config_default.preloader2_refpic, kSpinnerCentre);
    // Without both pictures the spinner still counts as shown, with its lock and text in place,
    // and `hideSpinner` later undoes these in the usual way.
    if (!wheel || !arc) return;
    wheel->addChild(arc);
    alertsLayer()->addChild(wheel);
    // Sets the angle now, as the timer's first turn comes a tick later.
    turnArc(*arc);
    wheel->startLocalTimer_tf(kSpinnerTickMs, whileAlive(arc, turnArc), "showAnimatedPreloader2");
    spinner.wheel = wheel;
}

void hideSpinner() {
    // The record is emptied before the sprites go, so code that runs during their removal already
    // finds the spinner hidden.
    const Spinner hidden = std::exchange(spinner, {});
    UISprite::unchild(hidden.text.lock());
    UISprite::unchild(hidden.wheel.lock());
    GameAnims::overlay.preloaderUnlock(kSpinnerLock);
}

}  // namespace

GameAnims::Config GameAnims::config_default;
GameAnims::StartupOverlay GameAnims::overlay;

void GameAnims::showAnimatedPreloader(std::string_view lock_id, double progress) {
    if (progress < 0) {
        Modality::modalityLock(alertsLayer(), kOverlayModalTag);
        overlay.preloaderLock(lock_id);
        overlay.preloaderCreate(config_default.progress_sprs);
        // The bar creeps by itself until a real fraction arrives. At 0.05 per second the full
        // length would take 20 seconds.
        overlay.preloaderShowProgressBarAuto(kBarCreepPerSecond);
    } else if (progress >= 1) {
        Modality::modalityUnlock(alertsLayer(), kOverlayModalTag);
        overlay.preloaderUnlock(lock_id);
    } else {
        overlay.preloaderShowProgressBar(progress);
    }
}

void GameAnims::showAnimatedPreloader2(double progress, const std::optional<std::string>& withText) {
    if (progress > 0) {
        // The text comes first and does not depend on `shown`, so a later call can change it while
        // the spinner turns. A call without text leaves the current one as it is.
        if (withText) showSpinnerText(*withText);
        if (!spinner.shown) showSpinner();
    } else if (spinner.shown) {
        hideSpinner();
    }
}

void GameAnims::animateSkipFromLastButton() {
    const std::optional<Rect> zone = UIButton::getLastActiveTapZone(kWaitMarkMaxTapAgeSec, false);
    // The centre of the tap zone is used unconverted as a position in the alerts layer, so the
    // zone has to be in that layer's coordinates.
    const Ref<UISprite> mark = zone ? centredPicture(config_default.waiter_refpic, zone->center()) : nullptr;
    if (!mark) return;
    alertsLayer()->addChild(mark);
    BasicAnims::unchildByAlpha(mark, kWaitMarkFadeSec, kWaitMarkHoldSec);
}

}  // namespace apsis

/*
 * Runs the start in a fixed order: addGameRespacks(), the stage, the splash and its creeping bar,
 * and then a queued call that starts the game. Outside a web page the zunBootstrapMiniExe step
 * comes before the shared stage step, because the latter keeps a size that is already set. The
 * queued call either drops the first lock or shows the error on the overlay.
 */
#include "app/startup/preloader.h"

#include "app/emulation/exe_setup.h"
#include "app/host/view_core.h"
#include "app/startup/bootstrap_exe.h"
#include "app/startup/bootstrap_web.h"
#include "assets/game_packs.h"
#include "core/functor.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr double kCreepPerSecond = 0.01;

bool isInWebPage() {
    return platform().system().capabilities().setting == Setting::kWeb;
}

PreloaderSettings splashSettings() {
    PreloaderSettings look = zunConfigs::MODULES.zunBootstrapMiniWeb;
    look.preloader_bg_bmp = "intro_zadbg1";
    look.preloader_progress_bar_fg_bmp = "intro_zadbg1_fg";
    look.preloader_progress_bar_dir = PreloaderSettings::Direction::kUp;
    look.preloader_animframes = PreloaderSettings::FrameAnimation{.background = "wait_anim_f1", .speed = 200};
    return look;
}

void startGame() {
    try {
        if (isInWebPage()) {
            // A page has downloaded the whole program by the time it runs.
            zunBootstrapMiniWeb::preloaderProgress(1, 1);
            ViewCore::bootstrapGame();
        } else {
            ExeSetup::bootstrapGame();
        }
        // An exception skips this line, so the lock stays held and the error text stays on screen.
        zunBootstrapMiniWeb::amust_preloaderStopped();
    } catch (...) {
        zunBootstrapMiniWeb::preloaderError(std::current_exception());
    }
}

}  // namespace

Preloader::Preloader() {
    addGameRespacks();
    if (!isInWebPage()) {
        zunBootstrapMiniExe::amust_initWithStage(ResCommonL::NATURAL_STAGE_W, ResCommonL::NATURAL_STAGE_H);
    }
    zunBootstrapMiniWeb::amust_initWithStage(scene().overlay());
    zunBootstrapMiniWeb::amust_preloaderStarted(splashSettings());
    // Has to follow amust_preloaderStarted(), since without a progress display the call does
    // nothing.
    zunBootstrapMiniWeb::preloaderShowProgressBarAuto(kCreepPerSecond);
    zunFunctor::delayBuffered("prlStart", 0, &startGame);
}

}  // namespace apsis

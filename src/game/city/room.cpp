/*
 * Runs a room's screen through its state's phases. The asset check starts a preload and answers
 * false, which holds the transition until `onAssetsLoaded` resumes it; the start phase then builds
 * the screen and the stop phase removes it. A flag in the state's `anydata` tells the end of
 * loading whether a loading bar was put up. The remaining functions are helpers for rooms: going
 * back through the history, opening the shutters and adding the backdrop.
 */
#include "game/city/room.h"

#include "assets/asset_man.h"
#include "assets/layout.h"
#include "core/configs.h"
#include "core/functor.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "session/core.h"
#include "ui/game_anims.h"

namespace apsis {
namespace {

constexpr char kIndicatorShownKey[] = "with_preloader";
// Travels in the same argument as the progress fraction, as does the value for hiding.
constexpr double kShowIndicator = -2;
constexpr double kHideIndicator = 2;
constexpr double kBusyLoaderRetryMs = 100;
constexpr double kShuttersOpenMs = 700;

void onAssetsLoaded(zunStateMan& state, const RoomOptions& options, bool grad_animated) {
    const bool had_indicator = state.anydata[kIndicatorShownKey].truthy();
    // The gradient is used only when no loading bar was shown. That branch returns at once, so the
    // delayed resumption below does not run as well.
    if (options.gradient && grad_animated && !had_indicator) {
        Shutters::createStateTranGrad(state.state_root, kSpaceBackdrop, state);
        return;
    }
    zunFunctor::delayCall(options.resume_delay_ms,
                          [root = state.state_root] { zunStateMan::advanceTransitions(root); });
    if (had_indicator) {
        // Cleared so that the next visit to this state does not take the old bar for its own.
        state.anydata.set(kIndicatorShownKey, 0);
        GameAnims::showAnimatedPreloader(options.indicator, kHideIndicator);
    }
}

void preloadRoom(zunStateMan& state, TransitionParams& params, const RoomOptions& options) {
    // Filled in before `params` is copied for a retry and before the asset callback sees it.
    if (!params.user) params.user = Core::getCurrentUser();
    // Captures copies and the state's name, not references, because loading may end long after
    // this call. The state is looked up again by name and may be gone by then.
    const auto on_loaded = [name = state.state_name, options, grad_animated = params.grad_animated] {
        if (zunStateMan* waiting = zunStateMan::getState(name))
            onAssetsLoaded(*waiting, options, grad_animated);
    };
    const auto on_progress = [indicator = options.indicator](double fraction) {
        if (!indicator.empty()) GameAnims::showAnimatedPreloader(indicator, fraction);
    };
    // A batch that is loading, such as a talk's, keeps its own end: joined, it never brings the room in.
    if (!zunAssetMan::preloadPrepare(on_loaded, on_progress, options.forced_preload)) {
        // Mutable because `preloadRoom` may write to its parameters, here the lambda's own copy.
        const auto retry = [name = state.state_name, from = state.state_previous, params, options]() mutable {
            zunStateMan* waiting = zunStateMan::getState(name);
            // Unless a later transition has cancelled this one.
            if (waiting && waiting->state_previous == from &&
                zunStateMan::currentState(waiting->state_root) != name)
                preloadRoom(*waiting, params, options);
        };
        zunFunctor::delayCall(kBusyLoaderRetryMs, retry);
        return;
    }
    // Reached only once the loader has accepted the batch, so waiting for a busy loader does not
    // ask for the paths repeatedly. The callback may also change `params`.
    const auto assets = options.assets ? options.assets(params) : std::vector<std::string>();
    for (const std::string& path : assets) zunAssetMan::preloadEnqAsset(path, options.atlases);

    // The bar appears only if the loader reports that it has started on something.
    if (zunAssetMan::preloadStart() && !options.indicator.empty()) {
        state.anydata.set(kIndicatorShownKey, 1);
        GameAnims::showAnimatedPreloader(options.indicator, kShowIndicator);
    }
}

}  // namespace

bool controlRoom(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params,
                 const RoomOptions& options, RoomBuilder build) {
    switch (phase) {
        // False keeps the transition waiting; `advanceTransitions` takes it up again.
        case zunStateMan::STATE_PHASE_CHECK_ASSETS: preloadRoom(state, params, options); return false;
        case zunStateMan::STATE_PHASE_START: {
            const Ref<UISprite> screen = build(params);
            zunStateMan::getStateStage(state.state_root)->addChildAligned(screen);
            screen->watchInst(state.state_name);
            state.state_uisprite = screen;
            return true;
        }
        case zunStateMan::STATE_PHASE_STOP:
            UISprite::unchild(state.state_uisprite);
            // Drops the state's own reference, which would otherwise keep the removed screen
            // alive.
            state.state_uisprite.reset();
            return true;
        default: return true;
    }
}

std::vector<std::string> nothingToPreload(TransitionParams& params) {
    params.user = GameDBv3::userOrCurrent(params.user);
    return {};
}

bool goBackTo(const std::vector<std::string_view>& states, std::function<void()> after_transition) {
    std::optional<zunStateMan::HistoryEntry> way_back = zunStateMan::stateHistoryStateMathed(states);
    if (!way_back) return false;
    // Overwrites the stored callback even when the argument is empty, so the old one does not run
    // a second time.
    way_back->params.after_transition = std::move(after_transition);
    zunStateMan::startTransition(way_back->state, way_back->params, true);
    return true;
}

void openShuttersSoon() {
    // Asked at the time of the call, not when the delay ends: shutters that become active in
    // between are not opened by this.
    if (!Shutters::isStvorkiActive()) return;
    zunFunctor::delayCall(kShuttersOpenMs, [] { Shutters::openShutters(); });
}

// The result is null when the picture is missing; the room has its size all the same.
Ref<UISprite> addRoomBackdrop(UISprite& room) {
    room.freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);
    const Ref<UISprite> backdrop = UISprite::wrapAround(kSpaceBackdrop);
    if (backdrop) backdrop->freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);
    room.addChildAlignedA(backdrop, uiLayout().mainbg_pos);
    return backdrop;
}

}  // namespace apsis

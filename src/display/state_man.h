// Decides which screen is shown. States are grouped under roots; a root owns a layer of the stage and shows
// one state at a time. A switch runs six phases, after each of which a state's controller may hold it.
//
//     bool MailRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);
//     zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.grad_animated = true}, true);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class TUser;

// What a screen is built from.
struct TransitionParams {
    std::function<void()> after_transition;  // For a screen that supports it to run once it is built.
    Value extra;                             // A record of the keys that only one screen knows.
    bool grad_animated = false;              // Switch behind the animated gradient.
    TUser* user = nullptr;                   // The player shown; null for the current one.
};

// An instance is one state. States are registered once and live as long as the game.
class zunStateMan {
public:
    enum Phase {
        STATE_PHASE_CHECK_ASSETS,  // The new state starts loading.
        STATE_PHASE_STOP,          // The old state removes its screen. It gets no parameters here,
        STATE_PHASE_AFTER_STOP,    // nor here.
        STATE_PHASE_TRANSITION,    // Both controllers get the new state; skipped when there is no old one.
        STATE_PHASE_START,         // The new state is current and builds its screen.
        STATE_PHASE_AFTER_START,
    };

    // False holds the transition after this phase, until `advanceTransitions` is called for the root.
    using Controller = std::function<bool(Phase phase, zunStateMan& state, TransitionParams& params)>;

    struct HistoryEntry {
        std::string state;
        TransitionParams params;
    };

    // A root's current state before its first transition.
    static constexpr const char* STATE_DEFAULT = "default";
    // Broadcast with a state's name after the phases CHECK_ASSETS, AFTER_STOP and AFTER_START.
    static constexpr const char* EVENT_GSTATE_PREPASSETS = "EVENT_STATE_PREPASSETS";
    static constexpr const char* EVENT_GSTATE_STOP = "EVENT_STATE_STOP";
    static constexpr const char* EVENT_GSTATE_START = "EVENT_STATE_START";

    // Registers a state under a registered root or, without one, as a new root whose layer lies above all
    // others. A name that is taken gives the existing state.
    static zunStateMan& addStatePoint(std::string_view state_name, std::string_view root_state_name = {},
                                      Controller state_controller = {});
    // Null for an unknown name.
    static zunStateMan* getState(std::string_view name);
    // The layer of the state's root or, without `ofroot`, the state's own screen.
    static Ref<UISprite> getStateStage(std::string_view name, bool ofroot = true);
    // The layer of an overlay root, which is registered if need be.
    static Ref<UISprite> overlayLayer(std::string_view name);
    // The name of the root's current state.
    static std::string currentState(std::string_view root_name);

    // Cancels the root's pending transition and starts this one. True only when there is nothing to do: the
    // state is current and the call is not forced.
    static bool startTransition(std::string_view to_state, TransitionParams params = {}, bool forced = false);
    // Resumes the held transition of a root, or of all roots.
    static void advanceTransitions(std::string_view at_root_name = {});
    // What these parameters give replaces the caller's in every transition between the two states.
    static void addTransitionInfo(std::string_view from_state, std::string_view to_state,
                                  TransitionParams params);

    // The way back: the newest of the last ten transitions, other than the very newest, into one of the
    // states.
    static std::optional<HistoryEntry> stateHistoryStateMathed(
        const std::vector<std::string_view>& allowed_states);

    // One-shot actions for a state, which its screen runs when it is built, passing itself. Gives their
    // number.
    static void addOnStateSwitch(std::string_view state, Action<const Ref<UISprite>&> action);
    static int execOnStateSwitch(std::string_view state, const Ref<UISprite>& screen);

    // Removes every layer and forgets all states.
    static void reset();

    std::string state_name;
    std::string state_root;
    Controller state_controller;
    Ref<UISprite> state_uisprite;           // A root's layer, or the screen that the controller built.
    zunStateMan* state_previous = nullptr;  // During a transition into this state.
    zunStateMan* state_next = nullptr;      // During a transition out of it.
    Value anydata = Value::record();
    std::vector<std::function<void()>> onTransitionDone;  // Run once, when the next transition into it ends.
};

}  // namespace apsis

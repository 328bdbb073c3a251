/*
 * Moves each root from one named state to another through a fixed series of phases.
 * startTransition cancels what is pending in the root, queues a new transition and advances it;
 * the controllers of the old and new states can hold it after a phase, and advanceTransitions
 * later takes it on from the next one. States, current names, pending transitions and a short
 * history share one Machine. Controllers, listeners and callbacks may start or advance transitions
 * themselves, so the code works on snapshots and checks the flags of a transition after calling
 * out.
 */
#include "display/state_man.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "assets/asset_man.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/diagnostics.h"
#include "core/functor.h"
#include "core/later_event.h"
#include "display/stage_gpu_util.h"
#include "scene/scene.h"

namespace apsis {

namespace {

using Phase = zunStateMan::Phase;

constexpr std::size_t kHistoryLength = 10;
// Longer than a wipe.
constexpr double kUnshownPicturesDelayMs = 3000;

constexpr const char* kPhaseNames[] = {"STATE_PHASE_CHECK_ASSETS", "STATE_PHASE_STOP",
                                       "STATE_PHASE_AFTER_STOP",   "STATE_PHASE_TRANSITION",
                                       "STATE_PHASE_START",        "STATE_PHASE_AFTER_START"};
static_assert(std::size(kPhaseNames) == zunStateMan::STATE_PHASE_AFTER_START + 1, "a name for every phase");

// The transparent comparison lets find() and contains() take a string_view without building a
// string; operator[] still needs one.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

// The state pointers lead into Machine::states. Map nodes do not move when others are added, so
// they hold until reset(). next_phase is the one the next advance will run, not the last one that
// ran.
struct Transition {
    zunStateMan* from = nullptr;
    zunStateMan* to = nullptr;
    TransitionParams params;
    Phase next_phase = zunStateMan::STATE_PHASE_CHECK_ASSETS;
    bool over = false;     // Finished or cancelled.
    bool running = false;  // An advance is inside one of its phases,
    bool resumed = false;  // and that phase asked for the next one already.
};

using TransitionPtr = std::shared_ptr<Transition>;

struct Machine {
    ByName<zunStateMan> states;
    // Being a key here is also what makes a name a root for addStatePoint.
    ByName<std::string> current_by_root;
    ByName<TransitionParams> params_by_pair;
    ByName<std::vector<Action<const Ref<UISprite>&>>> on_switch;
    std::vector<TransitionPtr> pending;  // Oldest first.
    std::deque<TransitionPtr> history;   // Newest first.
};

// Never destroyed: screens must not be torn down among the statics at exit.
Machine& machine() {
    static Machine& instance = *new Machine;
    return instance;
}

std::string_view orDefault(std::string_view name) {
    return name.empty() ? zunStateMan::STATE_DEFAULT : name;
}

std::string pairKey(std::string_view from, std::string_view to) {
    return fmt::format("{}_{}", orDefault(from), orDefault(to));
}

// Values that are not set leave the old ones alone: grad_animated can be switched on but not off,
// and extra is merged entry by entry.
void overwrite(TransitionParams& params, const TransitionParams& given) {
    if (given.after_transition) params.after_transition = given.after_transition;
    if (given.grad_animated) params.grad_animated = true;
    if (given.user) params.user = given.user;
    for (const Value::Entry& entry : given.extra.entries()) params.extra.set(entry.first, entry.second);
}

// Used for finished and cancelled transitions alike. The entry leaves the pending list but may
// live on in the history, and callers hold their own pointer to it, so the reference stays valid
// here.
void retire(Transition& transition) {
    transition.over = true;
    for (zunStateMan* state : {transition.from, transition.to}) {
        if (state) state->state_previous = state->state_next = nullptr;
    }
    std::erase_if(machine().pending, [](const TransitionPtr& pending) { return pending->over; });
}

// Asks the controller of `owner` whether to go on.
bool consult(const zunStateMan* owner, Phase phase, zunStateMan& subject, TransitionParams& params) {
    // A state without a controller has no objection, so its transitions run straight through.
    return !owner || !owner->state_controller || owner->state_controller(phase, subject, params);
}

bool stopOldState(const Transition& transition, Phase phase) {
    // Whatever the old state's controller writes into the parameters while stopping is thrown
    // away; it gets the real ones in crossOver.
    TransitionParams none;
    return !transition.from || consult(transition.from, phase, *transition.from, none);
}

// Both controllers are given the new state as subject, the old state's first. Coming from no state
// there is nothing to cross, and neither is asked.
bool crossOver(Transition& transition) {
    if (!transition.from) return true;
    zunStateMan& to = *transition.to;
    const auto stored = machine().params_by_pair.find(pairKey(transition.from->state_name, to.state_name));
    // Parameters registered for the pair win over those given to startTransition.
    if (stored != machine().params_by_pair.end()) overwrite(transition.params, stored->second);

    const bool old_is_ready =
        consult(transition.from, zunStateMan::STATE_PHASE_TRANSITION, to, transition.params);
    // The old state's controller may have started another transition and so cancelled this one;
    // the new state must not be asked then.
    if (transition.over) return false;
    // The new state is consulted first in this expression, so it gets its call even when the old
    // one wants to wait.
    return consult(&to, zunStateMan::STATE_PHASE_TRANSITION, to, transition.params) && old_is_ready;
}

void finish(Transition& transition) {
    zunStateMan& to = *transition.to;
    zunMixins::LOG(
        fmt::format("zunStateMan: Finishing transition to '{}' in '{}'", to.state_name, to.state_root));
    // The answer is ignored, since there is no further phase to hold back.
    consult(&to, zunStateMan::STATE_PHASE_AFTER_START, to, transition.params);
    zunMixins::GLOBAL_BROADCAST(zunStateMan::EVENT_GSTATE_START, to.state_name);
    // Taken out of the state before they run, so a callback added by one of them waits for the
    // next arrival.
    for (const auto& done : std::exchange(to.onTransitionDone, {})) done();
    // A callback may have started a newer transition, which retired this one and linked the states
    // anew; retiring it again would wipe those links.
    if (!transition.over) retire(transition);
    // By then the screen that was left has let go of its pictures, and what its timers held has gone too.
    zunFunctor::delayBuffered("zunStateMan:unshown_pictures", kUnshownPicturesDelayMs,
                              &zunAssetMan::giveUpUnshownPictures);
}

// True when the transition may go on to its next phase.
bool runPhase(Transition& transition, Phase phase) {
    zunStateMan& to = *transition.to;
    bool go_on = false;
    switch (phase) {
        case zunStateMan::STATE_PHASE_CHECK_ASSETS:
            go_on = consult(&to, phase, to, transition.params);
            zunMixins::GLOBAL_BROADCAST(zunStateMan::EVENT_GSTATE_PREPASSETS, to.state_name);
            break;
        case zunStateMan::STATE_PHASE_STOP: go_on = stopOldState(transition, phase); break;
        case zunStateMan::STATE_PHASE_AFTER_STOP:
            go_on = stopOldState(transition, phase);
            // The current name changes only in STATE_PHASE_START, so listeners still get the state
            // being left.
            zunMixins::GLOBAL_BROADCAST(zunStateMan::EVENT_GSTATE_STOP,
                                        zunStateMan::currentState(to.state_root));
            break;
        case zunStateMan::STATE_PHASE_TRANSITION: go_on = crossOver(transition); break;
        case zunStateMan::STATE_PHASE_START:
            // Recorded before the controller runs, so that code called from it already finds the
            // new state as current.
            machine().current_by_root[to.state_root] = to.state_name;
            go_on = consult(&to, phase, to, transition.params);
            // Comes after the controller, which may have put the screen in place only now. The
            // ancestors are made touchable along with it.
            zunStageGpuUtil::makeTouchable(to.state_uisprite);
            break;
        case zunStateMan::STATE_PHASE_AFTER_START: finish(transition); break;
    }
    return go_on;
}

void advance(Transition& transition) {
    if (transition.running) {
        // A preload that had nothing to fetch resumes before its controller has even asked to hold.
        transition.resumed = true;
        return;
    }
    zunMixins::LOG(fmt::format("zunStateMan: Advancing transition to '{}' in '{}', phase={}, from={}",
                               transition.to->state_name, transition.to->state_root,
                               kPhaseNames[transition.next_phase],
                               transition.from ? transition.from->state_name : "null"));
    transition.running = true;
    Phase phase = transition.next_phase;
    for (bool go_on = true; go_on;) {
        // Cleared for each phase, so that a request made during one does not carry the transition
        // through a later hold.
        transition.resumed = false;
        go_on = runPhase(transition, phase);
        // Deferred tasks may resume the transition too, which is why the flag is read after they
        // have run.
        zunLaterEvent::pumpQueue();
        if (transition.over) break;
        go_on = go_on || transition.resumed;
        // Moves on even when the phase asked to hold: if STATE_PHASE_CHECK_ASSETS returns false,
        // the next advance begins with STATE_PHASE_STOP. It cannot run past the last phase,
        // because finish() leaves the transition over and the loop breaks above.
        phase = static_cast<Phase>(phase + 1);
    }
    transition.next_phase = phase;
    transition.running = false;
}

// Newest first.
std::vector<TransitionPtr> pendingOf(std::string_view root) {
    // A copy, because advancing and retiring change the pending list while callers loop over the
    // result. An empty root name selects the transitions of all roots.
    std::vector<TransitionPtr> found(machine().pending.rbegin(), machine().pending.rend());
    std::erase_if(found,
                  [&](const TransitionPtr& entry) { return !root.empty() && entry->to->state_root != root; });
    return found;
}

Ref<UISprite> addLayer(const std::string& root) {
    const Ref<UISprite> layer = UISprite::create("stateroot" + root);
    layer->freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);
    // Without a scene the layer is still made, but belongs to no stage.
    if (hasScene()) scene().stage().addChild(layer);
    return layer;
}

}  // namespace

zunStateMan& zunStateMan::addStatePoint(std::string_view state_name, std::string_view root_state_name,
                                        Controller state_controller) {
    // The first registration wins: for a known name the root and controller given now are ignored.
    if (zunStateMan* existing = getState(state_name)) return *existing;
    const bool is_root = root_state_name.empty();
    if (!is_root && !machine().current_by_root.contains(root_state_name)) {
        throw std::logic_error(fmt::format("zunStateMan: unknown root '{}'", root_state_name));
    }

    const std::string name(state_name);
    zunStateMan& state = machine().states[name];
    state.state_name = name;
    state.state_root = is_root ? state_name : root_state_name;
    state.state_controller = std::move(state_controller);
    if (is_root) {
        // A root starts in the default state and gets a layer at once; other states get none here.
        machine().current_by_root[name] = STATE_DEFAULT;
        state.state_uisprite = addLayer(name);
    }
    return state;
}

zunStateMan* zunStateMan::getState(std::string_view name) {
    const auto state = machine().states.find(orDefault(name));
    return state == machine().states.end() ? nullptr : &state->second;
}

Ref<UISprite> zunStateMan::getStateStage(std::string_view name, bool ofroot) {
    const zunStateMan* state = getState(name);
    if (state && ofroot) state = getState(state->state_root);
    return state ? state->state_uisprite : nullptr;
}

Ref<UISprite> zunStateMan::overlayLayer(std::string_view name) {
    // The name becomes a root on first use, and later calls find the same layer.
    return getStateStage(addStatePoint(name).state_name);
}

std::string zunStateMan::currentState(std::string_view root_name) {
    const auto current = machine().current_by_root.find(root_name);
    return current == machine().current_by_root.end() ? STATE_DEFAULT : current->second;
}

// True means that the state was current already and nothing was done. False covers both an unknown
// state and a transition that was started, even one that has finished by the time this returns.
// With `forced` the current state is stopped and started again.
bool zunStateMan::startTransition(std::string_view to_state, TransitionParams params, bool forced) {
    zunStateMan* to = getState(to_state);
    if (!to) return false;
    const std::string& root = to->state_root;
    const std::string current = currentState(root);
    if (!forced && current == to->state_name) return true;

    // Must come before the links are set below, since retiring clears them and may concern the
    // same states.
    for (const TransitionPtr& cancelled : pendingOf(root)) {
        zunMixins::LOG(fmt::format("zunStateMan: Cancelling transitions in '{}'", root));
        retire(*cancelled);
    }
    zunMixins::LOG(fmt::format("zunStateMan: Starting transition from '{}' to '{}' in '{}'", current,
                               to->state_name, root));

    // The default state counts as no state at all, so nothing is stopped when it is left.
    zunStateMan* from = current == STATE_DEFAULT ? nullptr : getState(current);
    to->state_previous = from;
    if (from) from->state_next = to;
    params.extra = params.extra.asRecord();

    const auto transition = std::make_shared<Transition>(Transition{from, to, std::move(params)});
    machine().pending.push_back(transition);
    // Before the advance, so that a transition which a controller starts ends up as the newer one.
    machine().history.push_front(transition);
    if (machine().history.size() > kHistoryLength) machine().history.pop_back();
    advanceTransitions(root);
    return false;
}

void zunStateMan::advanceTransitions(std::string_view at_root_name) {
    for (const TransitionPtr& transition : pendingOf(at_root_name)) {
        // The list is a snapshot, and advancing one entry may have cancelled another.
        if (transition->over) continue;
        try {
            advance(*transition);
        } catch (...) {
            // Whatever was thrown, by a controller, a listener or a deferred task: the next advance takes the
            // transition up again where this one began.
            transition->running = false;
            zunMixins::FATAL({}, {.error_code = IConstants::ERRC_SYSTEM_EXCEPTION,
                                  .exception = GCUtils::exceptionText(std::current_exception())});
            return;
        }
    }
}

void zunStateMan::addTransitionInfo(std::string_view from_state, std::string_view to_state,
                                    TransitionParams params) {
    machine().params_by_pair[pairKey(from_state, to_state)] = std::move(params);
}

std::optional<zunStateMan::HistoryEntry> zunStateMan::stateHistoryStateMathed(
    const std::vector<std::string_view>& allowed_states) {
    const std::deque<TransitionPtr>& history = machine().history;
    // Starts at 1 to pass over the newest transition, the one that led here. With C, B, A in the
    // history and A and B allowed, the answer is B. Cancelled transitions are in the history too.
    for (std::size_t i = 1; i < history.size(); ++i) {
        const std::string& state = history[i]->to->state_name;
        if (std::find(allowed_states.begin(), allowed_states.end(), state) != allowed_states.end()) {
            return HistoryEntry{state, history[i]->params};
        }
    }
    return std::nullopt;
}

void zunStateMan::addOnStateSwitch(std::string_view state, Action<const Ref<UISprite>&> action) {
    machine().on_switch[std::string(state)].push_back(std::move(action));
}

int zunStateMan::execOnStateSwitch(std::string_view state, const Ref<UISprite>& screen) {
    // The actions run once: the list is taken out first, and one added while they run waits for
    // the next call.
    const auto actions = std::exchange(machine().on_switch[std::string(state)], {});
    for (const auto& action : actions) action(screen);
    return static_cast<int>(actions.size());
}

void zunStateMan::reset() {
    // The layers are found through the states, so they must be taken off the stage before the
    // machine is emptied. Pointers from getState() do not outlive this call.
    for (const auto& root : machine().current_by_root) UISprite::unchild(getStateStage(root.first));
    machine() = {};
}

}  // namespace apsis

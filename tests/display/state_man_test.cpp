/*
 * Drives zunStateMan with three small states on one layer and compares the steps that ran with an
 * expected string. The controllers append their name and phase to a shared trace, and a script put
 * behind a step can hold, redirect or break the transition there. takeTrace also empties the
 * trace, so an expectation covers what ran since the last read. Held or failed transitions go on
 * through advanceTransitions.
 */
#include <stdexcept>

#include "core/constants.h"
#include "support/stage_environment.h"

namespace apsis {
namespace {

class StateManTest : public StageEnvironment {
protected:
    using Phase = zunStateMan::Phase;

    StateManTest() {
        for (const std::string name : {"a", "b", "c"}) {
            zunStateMan::addStatePoint(name, kLayer,
                                       [this, name](Phase phase, zunStateMan&, TransitionParams& params) {
                                           // Phases count from zero, so phase 0 of b becomes "b1".
                                           // The step is written before its script runs and thus
                                           // shows even when the script throws.
                                           const std::string step = name + std::to_string(phase + 1);
                                           trace += step + " ";
                                           seen = params;
                                           // Without a script the phase passes; a script that
                                           // returns false holds the transition.
                                           const auto script = scripts.find(step);
                                           return script == scripts.end() || script->second();
                                       });
        }
    }

    std::string takeTrace() { return std::exchange(trace, {}); }

    std::map<std::string, std::function<bool()>> scripts;  // By state and phase, counted from 1.
    std::string trace;
    TransitionParams seen;
};

TEST_F(StateManTest, RunsThePhasesWithTheirEvents) {
    for (const char* event : {zunStateMan::EVENT_GSTATE_PREPASSETS, zunStateMan::EVENT_GSTATE_STOP,
                              zunStateMan::EVENT_GSTATE_START}) {
        layer->startLocalListener(event, [this](const Value& state) { trace += "[" + state.text() + "] "; });
    }
    // With no state to leave, phases 2 to 4 reach no controller, and the event for the state left
    // says "default".
    EXPECT_FALSE(zunStateMan::startTransition("a"));
    EXPECT_EQ(takeTrace(), "a1 [a] [default] a5 a6 [a] ");

    // Called after the last event, and once: the next entry into b below leaves no "done".
    zunStateMan::getState("b")->onTransitionDone.push_back([this] { trace += "done"; });
    zunStateMan::startTransition("b");
    // The entered state takes phases 1, 5 and 6, the left one 2 and 3, and both take 4, the old
    // one first.
    EXPECT_EQ(takeTrace(), "b1 [b] a2 a3 [a] a4 b4 b5 b6 [b] done");

    // Re-entering b gives it both roles, hence b4 twice. The unknown name and the call with true
    // add nothing to the trace.
    EXPECT_TRUE(zunStateMan::startTransition("b"));
    EXPECT_FALSE(zunStateMan::startTransition("unknown"));
    EXPECT_FALSE(zunStateMan::startTransition("b", {}, true));
    EXPECT_EQ(takeTrace(), "b1 [b] b2 b3 [b] b4 b4 b5 b6 [b] ");
}

TEST_F(StateManTest, AHeldTransitionResumesOrIsReplaced) {
    zunStateMan::startTransition("a");
    scripts["b1"] = scripts["c1"] = [] { return false; };
    takeTrace();
    zunStateMan::startTransition("b");
    // c replaces the held b. As b never became current, the previous state of c is a.
    zunStateMan::startTransition("c");
    EXPECT_EQ(zunStateMan::currentState(kLayer), "a");
    EXPECT_EQ(zunStateMan::getState("c")->state_previous, zunStateMan::getState("a"));

    // A phase that returned false counts as done, so the run goes on with a2 and does not repeat
    // c1.
    zunStateMan::advanceTransitions(kLayer);
    zunStateMan::advanceTransitions();
    EXPECT_EQ(takeTrace(), "b1 c1 a2 a3 a4 c4 c5 c6 ");
    EXPECT_EQ(zunStateMan::getState("a")->state_next, nullptr);
}

TEST_F(StateManTest, AControllerMayResumeOrRedirectFromInside) {
    scripts["a1"] = [] {
        // An advance asked for while a1 still runs outweighs the false that follows, and a1 is not
        // entered twice.
        zunStateMan::advanceTransitions(kLayer);
        return false;
    };
    // a can already be left at this point, so b sends it through a2 to a4, and a6 never runs.
    scripts["a5"] = [] { return !zunStateMan::startTransition("b"); };
    zunStateMan::startTransition("a");
    EXPECT_EQ(takeTrace(), "a1 a5 b1 a2 a3 a4 b4 b5 b6 ");
    // The newest entry, b, is passed over, although its name is accepted too.
    EXPECT_EQ(zunStateMan::stateHistoryStateMathed({"a", "b"})->state, "a");
}

TEST_F(StateManTest, AnExceptionIsReportedAndLeavesTheTransitionPending) {
    scripts["a5"] = []() -> bool { throw std::runtime_error("boom"); };
    zunStateMan::startTransition("a");
    ASSERT_EQ(core.fatals.size(), 1u);
    EXPECT_EQ(core.fatals[0].error_code, IConstants::ERRC_SYSTEM_EXCEPTION);

    // With the script gone a5 passes. The failed call kept no progress, so the retry starts at a1
    // again.
    scripts.clear();
    zunStateMan::advanceTransitions();
    EXPECT_EQ(takeTrace(), "a1 a5 a1 a5 a6 ");
}

// Whatever is thrown, and wherever inside the advance, is reported, and the transition runs again from the
// phase that it had reached before.
TEST_F(StateManTest, AThrowOfAnyTypeIsReportedAndTheTransitionRunsAgain) {
    struct ForeignError {};
    int armed = -1;  // The case whose thrower goes off next.
    const auto thrower = [&armed](int index, auto error) {
        return [&armed, index, error] {
            if (armed != index) return;
            // Disarmed before the throw, or the rerun would fail at the same place.
            armed = -1;
            throw error;
        };
    };
    const auto by_controller = thrower(0, 42);
    const auto by_listener = thrower(1, ForeignError{});
    const auto by_task = thrower(2, std::runtime_error("boom"));
    scripts["b5"] = [by_controller] {
        by_controller();
        return true;
    };
    layer->startLocalListener(zunStateMan::EVENT_GSTATE_STOP, [by_listener](const Value&) { by_listener(); });
    // Returning STATE_NOTSTARTED keeps the task queued, so it is still there when the third case
    // arms it.
    zunLaterEvent::queueCall([by_task](zunLaterEvent&) {
        by_task();
        return zunLaterEvent::STATE_NOTSTARTED;
    });
    zunStateMan::startTransition("a");

    // b has to come first, because case 0 throws from b5.
    const char* targets[] = {"b", "c", "a"};
    for (int i = 0; i < std::ssize(targets); ++i) {
        SCOPED_TRACE(targets[i]);
        takeTrace();
        armed = i;
        zunStateMan::startTransition(targets[i]);
        ASSERT_EQ(core.fatals.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(core.fatals.back().error_code, IConstants::ERRC_SYSTEM_EXCEPTION);
        EXPECT_FALSE(core.fatals.back().exception.empty());

        const std::string failed = takeTrace();
        zunStateMan::advanceTransitions(kLayer);
        const std::string again = takeTrace();
        // For b the failed run reads "b1 a2 a3 a4 b4 b5 ", and the rerun repeats that before it
        // adds "b6 ".
        EXPECT_THAT(again, testing::StartsWith(failed));
        EXPECT_THAT(again, testing::EndsWith(std::string(targets[i]) + "6 "));
        EXPECT_EQ(zunStateMan::currentState(kLayer), targets[i]);
    }
}

TEST_F(StateManTest, DeferredTasksAreTriedAfterEveryPhase) {
    int tries = 0;
    zunLaterEvent::queueCall([&](zunLaterEvent&) {
        ++tries;
        return zunLaterEvent::STATE_NOTSTARTED;
    });
    const int before = tries;
    zunStateMan::startTransition("a");
    // Six tries, although the controller of a is called for three phases here: the phases that
    // nobody takes count too.
    EXPECT_EQ(tries - before, 6);
}

TEST_F(StateManTest, HistoryKeepsTenTargetsWithTheirMergedParameters) {
    // Values registered for the pair win over the caller's: door 1 becomes 2, while key 7 passes
    // through.
    zunStateMan::addTransitionInfo("a", "b", {.extra = Value::record({{"door", 2}})});
    zunStateMan::startTransition("a");
    zunStateMan::startTransition("b",
                                 {.extra = Value::record({{"door", 1}, {"key", 7}}), .grad_animated = true});
    EXPECT_EQ(seen.extra, Value::record({{"door", 2}, {"key", 7}}));
    EXPECT_FALSE(zunStateMan::stateHistoryStateMathed({"b"}));

    // a, b and nine times c make eleven targets, so a has dropped out and b is the oldest of the
    // ten.
    for (int i = 0; i < 9; ++i) zunStateMan::startTransition("c", {}, true);
    EXPECT_FALSE(zunStateMan::stateHistoryStateMathed({"a"}));
    const auto entry = zunStateMan::stateHistoryStateMathed({"a", "b"});
    EXPECT_TRUE(entry->params.grad_animated);
    EXPECT_EQ(entry->params.extra["door"], 2);
}

TEST_F(StateManTest, SwitchActionsRunOnce) {
    // The inner action is added during the first run and waits for the second, which gives the
    // counts 2, 1 and 0.
    zunStateMan::addOnStateSwitch("a", [] { zunStateMan::addOnStateSwitch("a", [] {}); });
    zunStateMan::addOnStateSwitch("a", [this](const Ref<UISprite>& screen) { EXPECT_EQ(screen, layer); });
    for (const int expected : {2, 1, 0}) EXPECT_EQ(zunStateMan::execOnStateSwitch("a", layer), expected);
}

}  // namespace
}  // namespace apsis

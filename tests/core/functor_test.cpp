/*
 * Checks the functors that join bound and call-time arguments and tell listeners of each completed
 * call, then the timer queue behind delayed, buffered and repeating calls. The queue is static,
 * and the timer tests drive it through a CoreEnvironment: advance() moves time on by milliseconds
 * and frame() runs a single frame. Each callback adds a letter to a shared trace, so the expected
 * text gives both which timers ran and in what order.
 */
#include "core/functor.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "support/core_environment.h"

namespace apsis {
namespace {

TEST(Functor, PlacesExactlyItsShareOfCallTimeArguments) {
    // Returns the arguments it was given as a list, so that each line shows just what reached the
    // function. The digit in a wrapper's name is how many call-time arguments it takes: surplus
    // ones are dropped and lacking ones arrive as a missing Value. The forms with "r" put them
    // after the bound arguments, those with "l" before.
    const auto echo = [](const auto&... arguments) { return Value::list({Value(arguments)...}); };
    const Value absent;
    EXPECT_EQ(zunFunctor::callback(echo, "a", "b")->apply("x"), Value::list({"a", "b"}));
    EXPECT_EQ(zunFunctor::callback1r(echo, "a")->apply("x", "y"), Value::list({"a", "x"}));
    EXPECT_EQ(zunFunctor::callback2r(echo, "a", "b")->apply("x"), Value::list({"a", "b", "x", absent}));
    EXPECT_EQ(zunFunctor::callback3r(echo)->apply(1, 2, 3, 4), Value::list({1, 2, 3}));
    EXPECT_EQ(zunFunctor::callback4r(echo)->apply(1, 2, 3, 4, 5), Value::list({1, 2, 3, 4}));
    EXPECT_EQ(zunFunctor::callback1l(echo, "a")->apply("x", "y"), Value::list({"x", "a"}));
    EXPECT_EQ(zunFunctor::callback2l(echo, "a")->apply("x"), Value::list({"x", absent, "a"}));

    const auto untyped = [](const Value::List& arguments) { return Value::list(arguments); };
    // The sign of the count chooses the side: 2 puts two call-time arguments after the bound "a",
    // and -1 puts one before it.
    EXPECT_EQ(zunFunctor::newFunctorWithArgs(untyped, 2, {"a"})->apply("x"), Value::list({"a", "x", absent}));
    EXPECT_EQ(zunFunctor::newFunctorWithArgs(untyped, -1, {"a"})->apply("x", "y"), Value::list({"x", "a"}));
}

TEST(Functor, NotifiesOfCompletedCallsOnly) {
    std::string trace;
    // Called without arguments, the function receives a missing Value, which is not truthy, so
    // that call succeeds.
    const auto functor = zunFunctor::callback1r([](const Value& fail) {
        if (fail.truthy()) throw std::runtime_error("failed");
    });
    // A listener is given the functor itself, hence the "[zunFunctor: load]" in the trace.
    functor->addCallbackOnApplied(zunFunctor::callback1r([&](const Value& applied) {
        trace += applied.toText();
        // A listener added while the listeners are being told is still called in that same round,
        // which puts " late" into the trace after a single completed call.
        functor->addCallbackOnApplied(zunFunctor::callback([&] { trace += " late"; }));
    }));

    EXPECT_THROW(functor->apply(true), std::runtime_error);
    // The call that threw is neither counted nor announced; the trace below holds the output of
    // the second call alone.
    EXPECT_EQ(functor->callCount(), 0);
    functor->withName("load")->apply();
    EXPECT_EQ(trace, "[zunFunctor: load] late");
    EXPECT_EQ(functor->callCount(), 1);
}

TEST(Functor, WaitsForTheFirstCallOfEach) {
    const auto first = zunFunctor::noop();
    const auto second = zunFunctor::noop();
    int completions = 0;
    // The null entry is passed over. Two calls of second count as one, so completion still waits
    // for first.
    zunFunctor::waitForCompletion({first, nullptr, second}, [&] { ++completions; });
    second->apply();
    second->apply();
    EXPECT_EQ(completions, 0);
    first->apply();
    EXPECT_EQ(completions, 1);

    // This functor has been called before, so its next call is not its first: the callback runs
    // neither on registration nor on that call.
    zunFunctor::waitForCompletion({first}, [&] { ++completions; });
    first->apply();
    EXPECT_EQ(completions, 1);
}

class Timers : public testing::Test {
protected:
    // The returned callback writes into the fixture through this, so it must not run after the
    // fixture is gone.
    std::function<void()> note(char mark) {
        return [this, mark] { trace += mark; };
    }

    CoreEnvironment core;
    std::string trace;
};

TEST_F(Timers, AreDroppedBeforeThereIsAStage) {
    // After the reset there is no stage, and each kind of call is dropped and answered with id 0.
    // Even a delay of zero, which otherwise runs at once, does nothing.
    zunFunctor::resetTimers();
    EXPECT_EQ(zunFunctor::delayCall(0, note('a')), 0u);
    EXPECT_EQ(zunFunctor::delayBuffered("x", 1, note('b')), 0u);
    EXPECT_EQ(zunFunctor::pingCall_tf("x", 1, note('c')), 0u);
    core.advance(100);
    EXPECT_EQ(trace, "");
}

TEST_F(Timers, RunInQueueOrderAndAtOnceOnlyWithoutDelay) {
    zunFunctor::delayCall(100, note('z'));
    zunFunctor::delayCall(10, note('b'));
    zunFunctor::delayCall(1, note('c'));
    // A buffered call goes through the queue even with no delay, so it does not join the calls
    // that run at once.
    zunFunctor::delayBuffered("x", 0, note('d'));
    zunFunctor::delayCall(-5, note('a'));
    // A delay below one millisecond runs inside delayCall() itself, and id 0 says that there is
    // nothing to cancel.
    EXPECT_EQ(zunFunctor::delayCall(0.9, note('a')), 0u);
    EXPECT_EQ(trace, "aa");
    core.advance(80);
    // The calls due after 10, 1 and 0 ms all run in the same frame, in the order they were added
    // and not by due time.
    EXPECT_EQ(trace, "aabcd");
    core.advance(200);
    EXPECT_EQ(trace, "aabcdz");
    EXPECT_TRUE(zunFunctor::timeouts_queue().empty());
}

TEST_F(Timers, SayWhenTheNextIsDueSoThatTheLoopCanRestTillThen) {
    EXPECT_EQ(zunFunctor::nextDueMs(), std::nullopt);
    const std::int64_t now = core.clock.tickMs();
    const TimerId late = zunFunctor::delayCall(500, note('a'));
    zunFunctor::pingCall_tf("x", 200, note('b'));
    // The earliest due time is reported, though that timer was added second.
    EXPECT_EQ(zunFunctor::nextDueMs(), now + 200);
    core.advance(250);
    EXPECT_EQ(trace, "b");
    // A repeat is due one period after it ran, and so before the later timer.
    EXPECT_GE(zunFunctor::nextDueMs(), now + 400);
    EXPECT_LT(zunFunctor::nextDueMs(), now + 500);
    zunFunctor::clearTimeoutMS(late);
    // A timer for every frame is due at the current moment, so it leaves the loop no time to rest.
    const TimerId every_frame = zunFunctor::setTimeoutMS(note('c'), zunFunctor::kEveryFrame);
    EXPECT_EQ(zunFunctor::nextDueMs(), core.clock.tickMs());
    zunFunctor::clearTimeoutMS(every_frame);
}

TEST_F(Timers, OnlyTheLatestBufferedCallRunsAfterItsOwnDelay) {
    zunFunctor::delayBuffered("x", 1000, note('a'));
    zunFunctor::delayBuffered("y", 1000, note('y'));
    core.advance(100);
    // Replaces the waiting "x" and starts its delay anew: it was due at 1000 and is now due at
    // 1100. The check at 1050 thus sees "y" alone, since another key is not touched.
    zunFunctor::delayBuffered("x", 1000, note('b'));
    core.advance(950);
    EXPECT_EQ(trace, "y");
    core.advance(50);
    EXPECT_EQ(trace, "yb");
}

TEST_F(Timers, RepeatUntilTrueOrCancelled) {
    // Returning true ends the repeats. Both pings run at about 100 and 200 ms and leave "abab";
    // the next run makes five letters, more than 3, and stops itself.
    zunFunctor::pingCall_tf("ends", 100, [&] { return (trace += 'a').size() > 3; });
    const TimerId cancelled = zunFunctor::pingCall_tf("cancelled", 100, note('b'));
    core.advance(250);
    zunFunctor::pingCall_cancel(cancelled);
    // Id 0 and an id that is not in the queue are accepted and change nothing.
    zunFunctor::pingCall_cancel(0);
    zunFunctor::pingCall_cancel(cancelled + 100);
    core.advance(1000);
    EXPECT_EQ(trace, "ababa");
}

TEST_F(Timers, APingWhileAliveEndsWithItsOwner) {
    struct Owner : RefCounted {
        void call() { ++calls; }
        int calls = 0;
    };
    Ref<Owner> owner = make<Owner>();
    // The ping does not keep its owner alive. Once the last Ref is reset, the next run finds the
    // owner gone and the timer leaves the queue.
    zunFunctor::pingWhileAlive("owned", 100, owner.get(), &Owner::call);
    core.advance(250);
    EXPECT_EQ(owner->calls, 2);
    owner.reset();
    core.advance(100);
    EXPECT_TRUE(zunFunctor::timeouts_queue().empty());
}

TEST_F(Timers, MayCancelThemselvesAndOthersWhileRunning) {
    TimerId repeat = 0, every_frame = 0, victim = 0;
    // The text of 100 letters is too long for a string's inner buffer, so it lives on the heap. It
    // is read after the timer has cancelled itself, which works only if the queue keeps a running
    // callback until it returns. The ids are captured by reference because they are set after this
    // lambda is made.
    repeat = zunFunctor::pingCall_tf("self", 1, [&, mark = std::string(100, 'a')] {
        zunFunctor::pingCall_cancel(repeat);
        zunFunctor::pingCall_cancel(victim);
        trace += mark.back();
    });
    // Due in the same frame as the timer above but added after it, so it is cancelled just before
    // its turn.
    victim = zunFunctor::delayCall(1, note('!'));
    every_frame = zunFunctor::setTimeoutMS(
        [&] {
            if ((trace += 'e').size() == 4) zunFunctor::clearTimeoutMS(every_frame);
        },
        zunFunctor::kEveryFrame);
    core.advance(200);
    EXPECT_EQ(trace, "aeee");
}

TEST_F(Timers, AddedWhileRunningWaitForTheNextFrame) {
    TimerId id = 0;
    id = zunFunctor::delayCall(1, [&] {
        // Adding a thousand timers makes the queue's storage grow while one of its callbacks is
        // still running.
        for (int i = 0; i < 1000; ++i) zunFunctor::delayCall(1, [] {});
        zunFunctor::clearTimeoutMS(id);
        // Takes its own id again with no delay. The nested runFrame() on the next line must not
        // run it, or "r" would come before "a". It waits for the next frame and runs after "b",
        // which was queued earlier.
        zunFunctor::setTimeoutMS(note('r'), 0, id);
        zunFunctor::runFrame();
        trace += 'a';
    });
    zunFunctor::delayCall(20, note('b'));
    core.frame();
    EXPECT_EQ(trace, "a");
    core.frame();
    EXPECT_EQ(trace, "abr");
}

TEST_F(Timers, WhatACancelledTimerHeldMayUseTheQueue) {
    // Used as the deleter of a shared_ptr, which is called even though the pointer is null. It
    // runs when the timer's callback is destroyed, so the queue is added to in the middle of a
    // cancellation.
    const auto requeue = [this](void*) {
        for (int i = 0; i < 1000; ++i) zunFunctor::delayCall(1, i == 0 ? note('a') : [] {});
    };
    zunFunctor::pingCall_cancel(
        zunFunctor::delayCall(1, [held = std::shared_ptr<void>(nullptr, requeue)] {}));
    core.frame();
    EXPECT_EQ(trace, "a");
}

TEST_F(Timers, AThrowEndsTheFrameButNeverBlocksTheQueue) {
    zunFunctor::delayCall(1, [] { throw std::runtime_error("once"); });
    zunFunctor::pingCall_tf("flaky", 1, [&] {
        if ((trace += 'r') == "r") throw std::runtime_error("first run");
    });
    zunFunctor::delayCall(1, note('a'));
    // The throw ends this frame before the other two timers get their turn, but the timer that
    // threw is gone and does not block the next frame.
    EXPECT_THROW(core.frame(), std::runtime_error);
    EXPECT_EQ(trace, "");
    EXPECT_THROW(core.frame(), std::runtime_error);
    core.frame();
    // The repeating timer survives its own throw but now stands behind "a", which is why the last
    // frame adds "ar".
    EXPECT_EQ(trace, "rar");
}

}  // namespace
}  // namespace apsis

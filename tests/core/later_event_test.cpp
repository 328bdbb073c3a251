/*
 * Checks a queue of tasks that are retried on a regular tick. The state a task returns decides its
 * fate: not started means it is tried again, finished removes it, and in progress keeps it queued
 * without another run. Time is moved through the CoreEnvironment, or pumpQueue() is called to try
 * the tasks at once. The queues are static and shared by all the tasks of a test.
 */
#include "core/later_event.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "support/core_environment.h"

namespace apsis {
namespace {

using Task = zunLaterEvent;

class LaterEvent : public testing::Test {
protected:
    Task::Function note(char mark, Task::State result = Task::STATE_FINISHED) {
        return [this, mark, result](Task&) {
            trace += mark;
            return result;
        };
    }
    // An empty tag matches every task, in whichever queue it waits.
    static std::size_t queued() { return Task::findCallByTag("").size(); }

    CoreEnvironment core;
    std::string trace;
};

TEST_F(LaterEvent, TriesTheNewestFirstEveryTickUntilAccepted) {
    // Declines until the trace has four letters. The first tick runs the newer task first and
    // gives "ba", and the two ticks after it add one "a" each.
    Task::queueCall(
        [&](Task&) { return (trace += 'a').size() < 4 ? Task::STATE_NOTSTARTED : Task::STATE_FINISHED; });
    Task::queueCall(note('b'));
    core.advance(380);
    EXPECT_EQ(trace, "");
    core.advance(40);
    EXPECT_EQ(trace, "ba");
    core.advance(4000);
    EXPECT_EQ(trace, "baaa");
    EXPECT_EQ(queued(), 0u);
}

TEST_F(LaterEvent, HonoursDelayAndTimeToLive) {
    const std::int64_t now = zunTimeUtil::getTimestampSec();
    // When both delays are given, the 10 seconds count and the later timestamp does not.
    Task::queueCall(note('d'), {}, {.delay_sec = 10, .delay_ts = now + 500});
    Task::queueCall(note('p', Task::STATE_INPROGRESS), {}, {.ttl_ts = now + 60});
    Task::queueCall(note('!'), {}, {.delay_sec = 61, .ttl_sec = 60});
    core.advance(9900);
    EXPECT_EQ(trace, "p");
    core.advance(51000);
    // A lifetime of 60 seconds includes the whole last second: at 60.9 s both tasks are still
    // queued, and by 61.5 s they are gone. The one delayed by 61 seconds is dropped without having
    // run.
    EXPECT_EQ(queued(), 2u);
    core.advance(600);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(trace, "pd");
}

TEST_F(LaterEvent, CancelsByTagStateAndQueue) {
    Task::queueCall(note('p', Task::STATE_INPROGRESS), {"gift"});
    Task::pumpQueue();
    Task::queueCall(note('!'), {"tutor", "gift"});
    Task::queueCall(note('u'));
    Task::queueCall(note('o'), {"gift"}, {.queue_id = "other"});

    // Cancels one task. The running one has another state, and the one in queue "other" is not
    // reached, though the search below finds both.
    EXPECT_EQ(Task::cancelCallByTag("gift", {Task::STATE_NOTSTARTED}), 1);
    EXPECT_EQ(Task::cancelCallByTag("gift", {Task::STATE_NOTSTARTED}), 0);
    EXPECT_EQ(Task::findCallByTag("gift").size(), 2u);
    Task::pumpQueue("default");
    EXPECT_EQ(trace, "pu");
    EXPECT_EQ(queued(), 1u);
    // The regular tick serves the other queue too.
    core.advance(420);
    EXPECT_EQ(trace, "puo");
}

TEST_F(LaterEvent, ATaskMayPumpQueueAndCancelInsideItsOwnRun) {
    Task::queueCall(note('a'));
    Task::queueCall(note('!'), {"victim"});
    Task::queueCall([&](Task&) {
        trace += '(';
        Task::cancelCallByTag("victim");
        // The nested pump runs the older task but neither the task now running nor the cancelled
        // one. The task queued after it has to wait for the next pump.
        Task::pumpQueue();
        Task::queueCall(note('n'));
        trace += ')';
        return Task::STATE_FINISHED;
    });
    Task::pumpQueue();
    EXPECT_EQ(trace, "(a)");
    Task::pumpQueue();
    EXPECT_EQ(trace, "(a)n");
    EXPECT_EQ(queued(), 0u);
}

TEST_F(LaterEvent, ATaskThatThrowsIsNotTriedAgain) {
    Task::queueCall(note('a'));
    Task::queueCall([](Task&) -> Task::State { throw std::runtime_error("failed"); });
    EXPECT_THROW(core.advance(420), std::runtime_error);
    core.advance(420);
    EXPECT_EQ(trace, "a");
    // A task that throws stays queued as in progress, which is what keeps it from being tried
    // again.
    EXPECT_EQ(Task::findCallByTag("", {Task::STATE_INPROGRESS}).size(), 1u);
}

}  // namespace
}  // namespace apsis
